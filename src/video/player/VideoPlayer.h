#pragma once

#include "core/video/InteractiveVideo.h"
#include "model/Published.h"
#include "platform/MainQueue.h"
#include "theme/Accent.h"
#include "video/VideoAudioTimeline.h"
#include "video/player/RecordedNarration.h"
#include "video/player/SpeechCue.h"
#include "video/player/SpeechNarration.h"
#include "video/player/VideoMoment.h"
#include "video/player/VideoPlayerState.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qb {

class AppModel;

// Plays one generated video, headless: a clock stepped 25 times a second moves the current
// time along the scenes; the stage, captions and controls are drawn from the state and the
// derived values below. Narration is a recording when one can be had (it then drives the
// clock) and otherwise speech synthesis beat by beat (the clock drives it and holds a beat's
// end while the voice still speaks). The clock stops at the end of a scene that carries a
// checkpoint, and the end of the video marks it watched.
//
// For the views:
// - Lifecycle: appear() when the player is shown (asks for the recording, starts the clock,
//   plays when auto play is on), disappear() when it leaves; setVideo() when the host hands a
//   new video to the same player.
// - Reading: state(), moment() (scene, beat, caption, progress, karaoke split), playingVideo(),
//   endTime(), isVoiceActive(), subjAccent(), correctCheckpoints(), checkpointCount(),
//   speed() and speedLabel(), narrationState(); subscribe() to hear of every change,
//   subscribeToClock() of each step of the clock; setClockQueue() where the steps run.
// - Sound: speechAudio() and recordingAudio(), each shown with an Audio node.
// - Controls: playButton(), stageTap(), play() (the paused hint), togglePlayback(),
//   previousScene()/nextScene() with canGoToPreviousScene()/canGoToNextScene(),
//   jumpToScene() (chapter rows), replay(), toggleSound(), toggleCaptions(), cycleSpeed().
// - Time bar and beat marks: scrubChanged() on every drag change and scrubEnded() at its end,
//   with the fraction of the bar; seekToBeat(); seekTo().
// - Checkpoint cards: pickOption(), revealRecallAnswer(), answerRecall() (knew it or review),
//   resumeAfterCheckpoint() (continue and skip).
//
// Main thread only. The player holds the model by reference: the model outlives every view.
class VideoPlayer {
public:
    static constexpr std::array<double, 4> speedSteps = {0.8, 1.0, 1.25, 1.5};
    static constexpr std::chrono::milliseconds tickInterval{40};

    VideoPlayer(AppModel& model, MainQueue& queue, std::shared_ptr<const InteractiveVideo> video,
                bool autoPlay, std::shared_ptr<SpeechNarration> narrator,
                std::shared_ptr<RecordedNarration> recording);
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    [[nodiscard]] ObserverToken subscribe(std::function<void()> observer) {
        return m_observers.subscribe(std::move(observer));
    }
    // Hears of each step of the clock alone, after the observers above: the parts of a view
    // that follow the clock build themselves again on it.
    [[nodiscard]] ObserverToken subscribeToClock(std::function<void()> observer) {
        return m_clockObservers.subscribe(std::move(observer));
    }
    // The queue the clock's steps run on; nothing for the player's own. A view gives the
    // queue of a part of its own, so that a step builds again only what follows it.
    void setClockQueue(MainQueue* queue);

    // Lifecycle.
    void appear();
    void disappear();
    void setVideo(std::shared_ptr<const InteractiveVideo> video);

    // One step of the clock; the ticker runs it every 0.04 s while the player is shown and
    // playing.
    void advanceClock();

    // Reading.
    const VideoPlayerState& state() const { return m_state; }
    const InteractiveVideo& video() const { return *m_video; }
    // The video as it plays: retimed to the recording while its timeline is loaded.
    const InteractiveVideo& playingVideo() const;
    // The playing video's length, at least 1 s.
    double endTime() const;
    // While the clock's observers hear of a step, the moment of that step, worked out once
    // for all of them (they only read the player).
    VideoMoment moment() const { return m_stepMoment ? *m_stepMoment : momentNow(); }
    VideoPosition currentPos() const;
    const VideoScene* currentScene() const;
    bool isVoiceActive() const;
    Accent subjAccent() const;
    std::int64_t correctCheckpoints() const;
    std::int64_t checkpointCount() const;
    double speed() const { return speedSteps[static_cast<std::size_t>(m_state.speedIdx)]; }
    // "1×", "1.25×", ...
    std::string speedLabel() const;
    StudioAudioState narrationState() const { return m_recording->state(); }
    // The page's audio elements of speech and of the recording: the view shows both with the
    // ui layer's audio node, for as long as it shows the player.
    std::shared_ptr<AudioPlayer> speechAudio() const { return m_narrator->audio(); }
    std::shared_ptr<AudioPlayer> recordingAudio() const { return m_recording->audio(); }

    // Controls.
    void playButton();
    void stageTap();
    void play();
    void togglePlayback();
    bool canGoToPreviousScene() const;
    bool canGoToNextScene() const;
    void previousScene();
    void nextScene();
    void jumpToScene(std::int64_t index);
    void replay();
    void toggleSound();
    void toggleCaptions();
    void cycleSpeed();

    // Seeking.
    void seekTo(double time, bool keepPlaying);
    void scrubChanged(double fraction);
    void scrubEnded(double fraction);
    void seekToBeat(const VideoScene& scene, const VideoBeat& beat);

    // Checkpoints.
    void pickOption(std::int64_t index);
    void revealRecallAnswer();
    void answerRecall(bool knewIt);
    void resumeAfterCheckpoint();

private:
    VideoMoment momentNow() const;
    enum class EndForm { recording, speech };

    void stepWithRecording(const InteractiveVideo& video, double step, double speed);
    void stepWithSpeech(const InteractiveVideo& video, double step, double speed);
    // Pauses at the end of `scene` when it asks a checkpoint not yet handled and `t` is within
    // `margin` of its end.
    bool stopsForCheckpoint(const VideoScene* scene, double t, double margin);
    void endVideo(EndForm form);
    // A seek, a replay or a closed checkpoint starts the beat under the clock afresh.
    void resetBeatHold();
    // After every change: the ticker runs only while the clock may advance (shown and
    // playing), so a paused, stopped or finished player costs nothing; then the views hear.
    void notify();

    AppModel& m_model;
    MainQueue& m_queue;
    std::shared_ptr<const InteractiveVideo> m_video;
    bool m_autoPlay;
    std::shared_ptr<SpeechNarration> m_narrator;
    std::shared_ptr<RecordedNarration> m_recording;
    std::string m_audioKey;
    bool m_shown = false;
    VideoPlayerState m_state;
    SpeechCue m_cue;
    ModelObservers m_observers;
    ModelObservers m_clockObservers;
    std::optional<VideoMoment> m_stepMoment;
    MainQueue* m_clockQueue = nullptr;
    TimerHandle m_ticker;

    // The retimed video, kept while the same video plays with the same timeline.
    struct TimedVideo {
        std::shared_ptr<const InteractiveVideo> source;
        std::shared_ptr<const VideoAudioTimeline> timeline;
        InteractiveVideo video;
    };
    mutable std::optional<TimedVideo> m_timed;
};

} // namespace qb
