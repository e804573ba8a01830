/*
 * Records answers to the active checkpoint and then lets the video go on. Results are stored under
 * the checkpoint's id, so they outlast the card. A picked option leaves the card open until
 * resumeAfterCheckpoint() is called, while a recall answer closes it at once.
 */
#include "core/stores/MistakeStore.h"
#include "model/AppModel.h"
#include "video/player/VideoPlayer.h"

#include <algorithm>

namespace qb {

void VideoPlayer::pickOption(std::int64_t index) {
    const auto& checkpoint = m_state.activeCheckpoint;
    // The first pick stands: a checkpoint with a stored selection ignores further ones.
    if (!checkpoint || !checkpoint->isMultipleChoice() || index < 0 ||
        index >= static_cast<std::int64_t>(checkpoint->options.size()) ||
        m_state.checkpointSelections.count(checkpoint->id))
        return;
    const bool right = index == checkpoint->correctIndex;
    m_state.checkpointSelections[checkpoint->id] = index;
    m_state.checkpointResults[checkpoint->id] = right;
    // A wrong pick is kept for review; a right one resolves nothing.
    if (!right) {
        m_model.mistakes().record(m_video->subjectKey, m_video->title, checkpoint->prompt,
                                  checkpoint->options, checkpoint->correctIndex, "",
                                  checkpoint->explanation);
        m_model.bumpTick();
    }
    notify();
}

void VideoPlayer::revealRecallAnswer() {
    if (!m_state.activeCheckpoint)
        return;
    m_state.recallRevealed.insert(m_state.activeCheckpoint->id);
    notify();
}

void VideoPlayer::answerRecall(bool knewIt) {
    if (!m_state.activeCheckpoint)
        return;
    // Stored before resuming, which clears the active checkpoint and its id; resuming also
    // notifies.
    m_state.checkpointResults[m_state.activeCheckpoint->id] = knewIt;
    resumeAfterCheckpoint();
}

void VideoPlayer::resumeAfterCheckpoint() {
    if (!m_state.activeCheckpoint)
        return;
    const auto& scenes = playingVideo().scenes;
    const std::int64_t index = m_state.activeCheckpointSceneIdx;
    // With 5 scenes, index 4 is the last and index 3 continues at scene 4. An empty list counts as
    // last, so nothing is indexed.
    const bool wasLastScene =
        index + 1 < 0 || index >= static_cast<std::int64_t>(scenes.size()) - 1;
    const double nextStart =
        wasLastScene ? 0.0 : scenes[static_cast<std::size_t>(index + 1)].startSec;

    // The id is copied before reset() destroys it. Marking it handled keeps the clock from
    // stopping for it again.
    m_state.checkpointHandled.insert(m_state.activeCheckpoint->id);
    m_state.activeCheckpoint.reset();
    resetBeatHold();
    m_narrator->stop(true);
    if (wasLastScene) {
        m_state.currentTimeSec = endTime();
        m_state.isPlaying = false;
        m_state.completed = true;
        m_recording->pause();
        m_model.markVideoWatched(m_video->id);
    } else {
        // A ready recording drives the clock, so it has to move along with the current time.
        m_state.currentTimeSec = nextStart;
        m_state.isPlaying = true;
        if (m_recording->state() == StudioAudioState::ready && m_recording->hasPlayer())
            m_recording->moveTo(std::max(nextStart, 0.0), speed(), !m_state.soundEnabled, true);
    }
    notify();
}

} // namespace qb
