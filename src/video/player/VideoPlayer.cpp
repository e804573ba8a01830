/*
 * Turns the stored state into what the views show, and keeps the clock in line with that state.
 * Current time picks a scene in the playing video, the time within that scene picks beat and
 * caption, and the narration sources decide how much of the caption counts as spoken. The
 * lifecycle methods change state first and call notify() last, because notify() reads that state
 * to start or cancel the ticker before observers hear. Both narration sources report through the
 * same notify().
 */
#include "video/player/VideoPlayer.h"

#include "model/AppModel.h"
#include "platform/Utf16Positions.h"
#include "theme/Palette.h"
#include "theme/Subject.h"
#include "video/TimelineApplication.h"
#include "video/VideoAudioKey.h"

#include <algorithm>
#include <charconv>

namespace qb {

namespace {

double clampedUnit(double value) {
    return std::min(std::max(value, 0.0), 1.0);
}

// The karaoke split of a caption: how many of its UTF-16 units show as already spoken.
std::int64_t spokenCaptionUnits(const VideoPlayerState& state, const SpeechNarration& narrator,
                                std::int64_t length, double beatProgress,
                                std::optional<std::int64_t> studioSpokenChar) {
    // The order of these tests matters: a paused caption is wholly bright, and a recording's word
    // position is used even with the sound off, since it is tested before soundEnabled.
    if (!state.isPlaying)
        return length;
    if (studioSpokenChar)
        return std::min(length, std::max<std::int64_t>(*studioSpokenChar, 0));
    if (!state.soundEnabled)
        return length;
    // Until speech reports its first unit, the split is estimated from time: 0.25 through the beat
    // of a 40-unit caption gives 10.
    if (narrator.spokenCharIndex() < 1)
        return static_cast<std::int64_t>(clampedUnit(beatProgress) * static_cast<double>(length));
    return std::min(length, narrator.spokenCharIndex());
}

} // namespace

// A null video becomes an empty one, so m_video can be dereferenced everywhere. It is declared
// before m_audioKey and so initialised first, which lets the key be computed from it.
VideoPlayer::VideoPlayer(AppModel& model, MainQueue& queue,
                         std::shared_ptr<const InteractiveVideo> video, bool autoPlay,
                         std::shared_ptr<SpeechNarration> narrator,
                         std::shared_ptr<RecordedNarration> recording)
    : m_model(model), m_queue(queue),
      m_video(video ? std::move(video) : std::make_shared<const InteractiveVideo>()),
      m_autoPlay(autoPlay), m_narrator(std::move(narrator)), m_recording(std::move(recording)),
      m_audioKey(audioKey(*m_video)) {
    m_state.beatEnteredAt = m_queue.now();
    m_narrator->setOnChange([this] { notify(); });
    m_recording->setOnChange([this] { notify(); });
}

// Callbacks are cleared before anything is stopped: they capture this, and the shared narration
// objects may outlive the player.
VideoPlayer::~VideoPlayer() {
    m_ticker.cancel();
    m_narrator->setOnChange(nullptr);
    m_recording->setOnChange(nullptr);
    if (m_shown) {
        m_recording->stopAndCancel();
        m_narrator->stop(true);
    }
}

void VideoPlayer::appear() {
    if (m_shown)
        return;
    m_shown = true;
    m_recording->prepare(m_audioKey, m_model.content().supabaseUrl);
    if (m_autoPlay)
        m_state.isPlaying = true;
    notify();
}

// The current time is left alone, so a later appear() continues from the same place. Clearing
// isPlaying makes notify() cancel the ticker.
void VideoPlayer::disappear() {
    if (!m_shown)
        return;
    m_shown = false;
    m_state.isPlaying = false;
    m_recording->stopAndCancel();
    m_narrator->stop(true);
    notify();
}

void VideoPlayer::setVideo(std::shared_ptr<const InteractiveVideo> video) {
    if (!video || video == m_video)
        return;
    m_video = std::move(video);
    std::string key = audioKey(*m_video);
    // A new video object with the same key leaves the loaded recording untouched. While the player
    // is hidden only the key is stored, and appear() asks for it later.
    if (key != m_audioKey) {
        m_audioKey = std::move(key);
        if (m_shown)
            m_recording->prepare(m_audioKey, m_model.content().supabaseUrl);
    }
    notify();
}

void VideoPlayer::setClockQueue(MainQueue* queue) {
    if (queue == m_clockQueue)
        return;
    m_clockQueue = queue;
    // A running clock moves to the new queue at once.
    if (m_ticker.isActive()) {
        // A timer stays on the queue that scheduled it, so it is cancelled and scheduled anew.
        // With no clock running, the next start in notify() picks up the new queue.
        m_ticker.cancel();
        m_ticker = (m_clockQueue ? *m_clockQueue : m_queue).scheduleRepeating(tickInterval, [this] {
            advanceClock();
        });
    }
}

void VideoPlayer::notify() {
    const bool clockRuns = m_shown && m_state.isPlaying;
    // An active ticker is left running; scheduling it again on every change would restart its 40
    // ms wait each time.
    if (clockRuns && !m_ticker.isActive())
        m_ticker = (m_clockQueue ? *m_clockQueue : m_queue).scheduleRepeating(tickInterval, [this] {
            advanceClock();
        });
    else if (!clockRuns)
        m_ticker.cancel();
    m_observers.notify();
}

const InteractiveVideo& VideoPlayer::playingVideo() const {
    auto timeline = m_recording->timeline();
    if (!timeline)
        return *m_video;
    // Both sources are compared by pointer. The cache shares ownership of them, so a new object
    // cannot turn up at an old address and pass for the same one. A rebuild replaces the cached
    // video, which ends references and pointers taken from it earlier.
    if (!m_timed || m_timed->source != m_video || m_timed->timeline != timeline)
        m_timed = TimedVideo{m_video, timeline, applyingTimeline(*m_video, *timeline)};
    return m_timed->video;
}

double VideoPlayer::endTime() const {
    return std::max(playingVideo().totalDuration(), 1.0);
}

VideoPosition VideoPlayer::currentPos() const {
    return playingVideo().sceneAt(m_state.currentTimeSec);
}

const VideoScene* VideoPlayer::currentScene() const {
    const auto& scenes = playingVideo().scenes;
    if (scenes.empty())
        return nullptr;
    const auto index = currentPos().index;
    if (index >= 0 && index < static_cast<std::int64_t>(scenes.size()))
        return &scenes[static_cast<std::size_t>(index)];
    // An index outside the list falls back to the first scene.
    return &scenes.front();
}

VideoMoment VideoPlayer::momentNow() const {
    VideoMoment moment;
    moment.position = currentPos();
    moment.scene = currentScene();
    if (!moment.scene)
        return moment;
    const VideoScene& scene = *moment.scene;
    const double elapsed = moment.position.elapsed;
    moment.sceneProgress =
        clampedUnit(scene.durationSec > 1 ? elapsed / scene.durationSec : elapsed);
    moment.activeBeat = scene.activeTimelineBeat(elapsed);
    moment.caption = scene.activeCaption(elapsed);
    const VideoBeat* beat = moment.activeBeat;
    // A beat starting at 4 s and lasting 8 s is 0.25 through at 6 s elapsed. Without a beat, or
    // with one of no length, scene progress stands in, which also avoids dividing by zero.
    moment.beatProgress = beat && beat->durationSec > 0
                              ? clampedUnit((elapsed - beat->startInSceneSec) / beat->durationSec)
                              : moment.sceneProgress;
    if (const auto timeline = m_recording->timeline(); timeline && beat)
        moment.studioSpokenChar =
            timeline->spokenCharIndex(moment.position.index, beat->id, elapsed);
    moment.captionLength = static_cast<std::int64_t>(utf16Length(moment.caption));
    moment.spokenUnits = spokenCaptionUnits(m_state, *m_narrator, moment.captionLength,
                                            moment.beatProgress, moment.studioSpokenChar);
    // Captions are UTF-8 while speech counts UTF-16 units, so the two differ beyond ASCII: "é" is
    // one unit but two bytes.
    moment.spokenBytes =
        utf8OffsetOfUtf16(moment.caption, static_cast<std::size_t>(moment.spokenUnits));
    return moment;
}

// A ready recording counts as active through its pauses too; speech counts only while it is
// speaking.
bool VideoPlayer::isVoiceActive() const {
    return m_state.isPlaying && m_state.soundEnabled &&
           (m_recording->state() == StudioAudioState::ready || m_narrator->isSpeaking());
}

Accent VideoPlayer::subjAccent() const {
    const ColorMode mode = m_model.mode();
    if (const auto style = subjectStyle(m_video->subjectKey))
        return makeAccent(style->hex, toneFor(mode));
    return themePalette(mode).accent;
}

// Results are looked up from the playing video's checkpoints, so those kept from a video replaced
// by setVideo() don't count unless an id recurs. Unanswered and wrong ones both add nothing.
std::int64_t VideoPlayer::correctCheckpoints() const {
    std::int64_t right = 0;
    for (const auto& scene : playingVideo().scenes) {
        if (!scene.checkpoint)
            continue;
        const auto result = m_state.checkpointResults.find(scene.checkpoint->id);
        if (result != m_state.checkpointResults.end() && result->second)
            ++right;
    }
    return right;
}

std::int64_t VideoPlayer::checkpointCount() const {
    return playingVideo().checkpointCount();
}

std::string VideoPlayer::speedLabel() const {
    const double value = speed();
    // Exact comparison works here because speed() returns an entry of speedSteps unchanged.
    if (value == 1.0)
        return "1\u00D7";
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ptr) + "\u00D7";
}

} // namespace qb
