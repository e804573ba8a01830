#include "model/AppModel.h"
#include "video/player/VideoPlayer.h"

#include <algorithm>

namespace qb {

namespace {

using Seconds = std::chrono::duration<double>;

// The scene whose `index` is `index`: at that position when the indexes are in order.
const VideoScene* clockSceneWithIndex(const InteractiveVideo& video, std::int64_t index) {
    const auto& scenes = video.scenes;
    if (index >= 0 && index < static_cast<std::int64_t>(scenes.size()) &&
        scenes[static_cast<std::size_t>(index)].index == index)
        return &scenes[static_cast<std::size_t>(index)];
    for (const auto& scene : scenes)
        if (scene.index == index)
            return &scene;
    return nullptr;
}

} // namespace

void VideoPlayer::advanceClock() {
    if (!m_state.isPlaying || m_state.activeCheckpoint || m_state.completed || m_state.isScrubbing)
        return;
    const double currentSpeed = speed();
    const double step = 0.04 * currentSpeed;
    m_state.animTime += step;

    const InteractiveVideo& video = playingVideo();
    if (video.scenes.empty()) {
        // Nothing to play: the video is over as soon as it starts.
        endVideo(EndForm::speech);
    } else {
        switch (m_recording->state()) {
        case StudioAudioState::idle:
        case StudioAudioState::loading:
            break; // the time stands until the narration is settled
        case StudioAudioState::ready:
            stepWithRecording(video, step, currentSpeed);
            break;
        case StudioAudioState::unavailable:
            stepWithSpeech(video, step, currentSpeed);
            break;
        }
    }
    notify();
    // Each part that follows the clock asks what the step shows: it is worked out once.
    m_stepMoment = momentNow();
    struct Forget {
        std::optional<VideoMoment>& moment;
        ~Forget() { moment.reset(); }
    } const forget{m_stepMoment};
    m_clockObservers.notify();
}

bool VideoPlayer::stopsForCheckpoint(const VideoScene* scene, double t, double margin) {
    if (!scene || !scene->checkpoint || m_state.checkpointHandled.count(scene->checkpoint->id))
        return false;
    const double sceneEnd = scene->startSec + scene->durationSec;
    if (t < sceneEnd - margin)
        return false;
    m_state.currentTimeSec = std::max(scene->startSec, sceneEnd - margin);
    m_state.isPlaying = false;
    m_state.activeCheckpoint = scene->checkpoint;
    m_state.activeCheckpointSceneIdx = scene->index;
    return true;
}

void VideoPlayer::stepWithRecording(const InteractiveVideo& video, double step, double speed) {
    const double end = std::max(video.totalDuration(), 1.0);
    const bool hasPlayer = m_recording->hasPlayer();
    // The scene that played before this step asks its checkpoint, even when the recording
    // has already crossed into the next one.
    const VideoScene* scene =
        clockSceneWithIndex(video, video.sceneAt(m_state.currentTimeSec).index);
    const double t = hasPlayer ? m_recording->currentTime() : m_state.currentTimeSec + step;
    if (stopsForCheckpoint(scene, t, 0.16)) {
        m_recording->pause();
        return;
    }
    // A recording shorter than its timeline ends the video where it ends; checkpoints it
    // never reached are not asked. Its end is known only once the page has reported its
    // length: until then the length reads 0, and the recording has not begun.
    const double length = hasPlayer ? m_recording->duration() : 0;
    const bool recordingEnded =
        m_recording->didFinishNaturally() || (length > 0 && t >= length - 0.05);
    if (recordingEnded || t >= end - 0.05) {
        endVideo(EndForm::recording);
        return;
    }
    m_recording->ensurePlaying(m_state.currentTimeSec, speed, !m_state.soundEnabled);
    // Starting a recording that stood elsewhere moves it to the clock's time first.
    const double now = hasPlayer ? m_recording->currentTime() : t;
    m_state.currentTimeSec = std::min(std::max(now, 0.0), end);
}

void VideoPlayer::stepWithSpeech(const InteractiveVideo& video, double step, double speed) {
    const double end = std::max(video.totalDuration(), 1.0);
    const auto position = video.sceneAt(m_state.currentTimeSec);
    const VideoScene* scene = clockSceneWithIndex(video, position.index);
    const VideoBeat* beat = scene ? scene->activeTimelineBeat(position.elapsed) : nullptr;
    double t = m_state.currentTimeSec + step;
    if (beat) {
        const auto now = m_queue.now();
        if (beat->id != m_state.lastBeatId) {
            m_state.lastBeatId = beat->id;
            m_state.beatEnteredAt = now;
            m_state.beatHoldSec = 0;
        }
        const std::string& cue = m_cue.key(video.id, beat->id, speed);
        if (m_state.soundEnabled)
            m_narrator->speakIfNeeded(cue, beat->text, speed);
        const double beatEnd = scene->startSec + beat->startInSceneSec + beat->durationSec;

        // Hold the beat's end while the voice still speaks, for at most about 12 s of steps.
        if (m_state.soundEnabled && m_narrator->isSpeaking() && t >= beatEnd - 0.06 &&
            m_state.beatHoldSec < 12) {
            m_state.currentTimeSec = std::max(m_state.currentTimeSec, beatEnd - 0.06);
            m_state.beatHoldSec += 0.04;
            return;
        }
        // Skip the silence after a voice that finished early.
        const auto finishedAt = m_narrator->finishedAt();
        if (m_state.soundEnabled && finishedAt && m_narrator->finishedCueKey() == cue &&
            t < beatEnd && Seconds(now - m_state.beatEnteredAt).count() >= 1.35 &&
            Seconds(now - *finishedAt).count() >= 0.52)
            t = beatEnd + 0.01;

        if (stopsForCheckpoint(scene, t, 0.08)) {
            m_narrator->stop(true);
            return;
        }
    }
    if (t >= end)
        endVideo(EndForm::speech);
    else
        m_state.currentTimeSec = t;
}

void VideoPlayer::endVideo(EndForm form) {
    if (form == EndForm::recording)
        m_recording->pause();
    m_state.currentTimeSec = endTime();
    m_state.isPlaying = false;
    m_state.completed = true;
    if (form == EndForm::speech)
        m_narrator->stop(true);
    m_model.markVideoWatched(m_video->id);
}

} // namespace qb
