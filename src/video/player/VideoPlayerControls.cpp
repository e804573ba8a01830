#include "video/player/VideoPlayer.h"

#include <algorithm>
#include <cmath>

namespace qb {

void VideoPlayer::resetBeatHold() {
    m_state.lastBeatId.clear();
    m_state.beatHoldSec = 0;
    m_state.beatEnteredAt = m_queue.now();
}

void VideoPlayer::playButton() {
    if (m_state.completed)
        replay();
    else if (!m_state.activeCheckpoint)
        togglePlayback();
}

void VideoPlayer::stageTap() {
    if (!m_state.activeCheckpoint && !m_state.completed)
        togglePlayback();
}

void VideoPlayer::play() {
    m_state.isPlaying = true;
    notify();
}

void VideoPlayer::togglePlayback() {
    m_state.isPlaying = !m_state.isPlaying;
    m_state.beatHoldSec = 0;
    if (m_state.isPlaying) {
        m_state.beatEnteredAt = m_queue.now();
        if (m_recording->state() == StudioAudioState::ready)
            m_recording->ensurePlaying(m_state.currentTimeSec, speed(), !m_state.soundEnabled);
    } else {
        m_recording->pause();
        // Playing again speaks the current beat from its beginning.
        m_narrator->stop(true);
    }
    notify();
}

bool VideoPlayer::canGoToPreviousScene() const {
    return currentPos().index > 0 || m_state.currentTimeSec > 1;
}

bool VideoPlayer::canGoToNextScene() const {
    return currentPos().index < static_cast<std::int64_t>(playingVideo().scenes.size()) - 1;
}

void VideoPlayer::previousScene() {
    jumpToScene(std::max<std::int64_t>(currentPos().index - 1, 0));
}

void VideoPlayer::nextScene() {
    const auto last = static_cast<std::int64_t>(playingVideo().scenes.size()) - 1;
    jumpToScene(std::min(currentPos().index + 1, last));
}

void VideoPlayer::jumpToScene(std::int64_t index) {
    const auto& scenes = playingVideo().scenes;
    if (index < 0 || index >= static_cast<std::int64_t>(scenes.size()))
        return;
    seekTo(scenes[static_cast<std::size_t>(index)].startSec, true);
}

void VideoPlayer::replay() {
    m_state.checkpointSelections.clear();
    m_state.checkpointResults.clear();
    m_state.checkpointHandled.clear();
    m_state.recallRevealed.clear();
    m_state.completed = false;
    m_state.activeCheckpoint.reset();
    resetBeatHold();
    m_narrator->stop(true);
    m_state.currentTimeSec = 0;
    m_state.isPlaying = true;
    if (m_recording->state() == StudioAudioState::ready && m_recording->hasPlayer())
        m_recording->moveTo(0, speed(), !m_state.soundEnabled, true);
    notify();
}

void VideoPlayer::toggleSound() {
    m_state.soundEnabled = !m_state.soundEnabled;
    m_state.beatHoldSec = 0;
    // A muted recording keeps playing and keeps driving the clock.
    m_recording->setMuted(!m_state.soundEnabled);
    if (!m_state.soundEnabled)
        m_narrator->stop(true);
    notify();
}

void VideoPlayer::toggleCaptions() {
    m_state.captionsEnabled = !m_state.captionsEnabled;
    notify();
}

void VideoPlayer::cycleSpeed() {
    m_state.speedIdx = (m_state.speedIdx + 1) % static_cast<int>(speedSteps.size());
    m_state.beatHoldSec = 0;
    m_recording->setRate(speed());
    // The cue names the speed, so the next step speaks the current beat again at the new rate.
    if (m_recording->state() != StudioAudioState::ready)
        m_narrator->stop(true);
    notify();
}

void VideoPlayer::seekTo(double time, bool keepPlaying) {
    const double target = std::min(endTime(), std::max(std::isnan(time) ? 0.0 : time, 0.0));
    m_state.completed = false;
    m_state.activeCheckpoint.reset();
    resetBeatHold();
    m_narrator->stop(true);
    m_state.currentTimeSec = target;
    m_state.isPlaying = keepPlaying;
    if (m_recording->state() == StudioAudioState::ready && m_recording->hasPlayer())
        m_recording->moveTo(target, speed(), !m_state.soundEnabled, keepPlaying);
    notify();
}

void VideoPlayer::scrubChanged(double fraction) {
    if (!m_state.isScrubbing) {
        m_state.wasPlayingBeforeScrub = m_state.isPlaying;
        m_state.isScrubbing = true;
    }
    seekTo(std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0) * endTime(), false);
}

void VideoPlayer::scrubEnded(double fraction) {
    const bool resume = m_state.wasPlayingBeforeScrub;
    m_state.isScrubbing = false;
    seekTo(std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0) * endTime(), resume);
}

void VideoPlayer::seekToBeat(const VideoScene& scene, const VideoBeat& beat) {
    seekTo(scene.startSec + beat.startInSceneSec + 0.02, true);
}

} // namespace qb
