/*
 * Operates the player's controls one by one and checks the position, the play state and what
 * reaches the narration. Tests with speech look at the utterances the fake voice was given; tests
 * with a recording look at the position, rate and mute of the fake recording. Time moves when a
 * test seeks or calls tick(), so the positions can be compared exactly or nearly so. A control
 * that starts playback is often tried from a pause, so that playing afterwards is its own effect.
 */
#include "video/player/PlayerFixture.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

class PlayerControls : public PlayerFixture {};

// Scenes start at 0, 4 and 8 s and the video ends at 12 s. Without checkpoints no card can stop a
// test on its way, and each scene has a single intro beat.
InteractiveVideo threeScenes() {
    InteractiveVideo video;
    video.id = "three";
    video.scenes = {timedScene(0, 0, {4}), timedScene(1, 4, {4}), timedScene(2, 8, {4})};
    return video;
}

TEST_F(PlayerControls, PreviousAndNextSceneFollowThePosition) {
    openWithSpeech(threeScenes());
    // In scene 0 there is nothing earlier to go to, so going back means restarting it, which is
    // offered at 1.5 s but not yet at 0.6 s.
    player->seekTo(0.6, false);
    EXPECT_FALSE(player->canGoToPreviousScene());
    player->seekTo(1.5, false);
    ASSERT_TRUE(player->canGoToPreviousScene());
    player->previousScene(); // restarts scene 0 and plays
    EXPECT_EQ(time(), 0);
    EXPECT_TRUE(player->state().isPlaying);
    // 9 s is 1 s into scene 2, early enough for going back to mean the scene before.
    player->seekTo(9, false);
    player->previousScene(); // from scene 2 to the start of scene 1, not of scene 2
    EXPECT_EQ(time(), 4);
    EXPECT_TRUE(player->canGoToNextScene());
    player->nextScene();
    EXPECT_EQ(time(), 8);
    EXPECT_FALSE(player->canGoToNextScene());
    player->jumpToScene(3); // no such scene
    EXPECT_EQ(time(), 8);
}

TEST_F(PlayerControls, SeekingClampsToTheVideoAndClearsTheEnd) {
    openWithSpeech(threeScenes());
    player->seekTo(-5, true);
    EXPECT_EQ(time(), 0);
    player->seekTo(99, false);
    EXPECT_EQ(time(), 12);
    EXPECT_FALSE(player->state().isPlaying);

    // A video counts as at least 1 s long: its only beat ends at 0.4 s, yet a seek to 5 stops at
    // 1.
    InteractiveVideo tiny;
    tiny.scenes = {timedScene(0, 0, {0.4})};
    openWithSpeech(tiny);
    player->seekTo(5, true);
    EXPECT_EQ(time(), 1);
    player->toggleSound();
    tick();
    EXPECT_TRUE(player->state().completed);
    player->jumpToScene(0); // a chapter row after the end plays again from there
    EXPECT_FALSE(player->state().completed);
    EXPECT_TRUE(player->state().isPlaying);
    EXPECT_EQ(time(), 0);
}

TEST_F(PlayerControls, SeekingMovesTheRecordingWithinItsLength) {
    open(threeScenes());
    recording->becomeReady(11.5);
    player->seekTo(12, false);
    // A seek stays 0.02 s short of the recording's end: 11.5 - 0.02 = 11.48, although the video
    // itself goes on to 12.
    EXPECT_DOUBLE_EQ(recording->position, 11.48);
    EXPECT_FALSE(recording->playing);
    // Muted while paused; the recording must still be muted when the next seek starts it.
    player->toggleSound();
    player->seekTo(3, true);
    EXPECT_DOUBLE_EQ(recording->position, 3);
    EXPECT_TRUE(recording->playing);
    EXPECT_TRUE(recording->muted);
}

TEST_F(PlayerControls, PausingMidBeatSpeaksThatBeatAgainFromItsBeginning) {
    openWithSpeech(threeScenes());
    // Five firings within one beat give one utterance, not five.
    tick(5);
    ASSERT_EQ(speech->spoken.size(), 1u);
    const double pausedAt = time();
    player->togglePlayback();
    EXPECT_FALSE(speech->isSpeaking());
    player->togglePlayback();
    tick();
    ASSERT_EQ(speech->spoken.size(), 2u);
    // The voice starts the beat over, but the clock does not go back: it continues from pausedAt
    // by one firing.
    EXPECT_EQ(speech->spoken[1].cue, speech->spoken[0].cue);
    EXPECT_NEAR(time(), pausedAt + 0.04, 1e-9);
}

TEST_F(PlayerControls, ANewSpeedSpeaksTheBeatAgainAtThatSpeed) {
    openWithSpeech(threeScenes());
    tick();
    player->cycleSpeed();
    tick();
    ASSERT_EQ(speech->spoken.size(), 2u);
    // The cue joins the video's id, the beat's id and the speed, so the same beat at another speed
    // has a different cue.
    EXPECT_EQ(speech->spoken[1].cue, "three|s0_intro|1.25");
    EXPECT_EQ(speech->spoken[1].speed, 1.25);
    // Five taps from normal speed end at 1.25.
    for (int i = 0; i < 4; ++i)
        player->cycleSpeed();
    // The speeds run 1, 1.25, 1.5, 0.8 and back to 1. The fifth tap therefore lands where the
    // first one did.
    EXPECT_EQ(player->speed(), 1.25);
    EXPECT_EQ(player->speedLabel(), "1.25×");
    const char* labels[] = {"1.5×", "0.8×", "1×"};
    for (const char* label : labels) {
        player->cycleSpeed();
        EXPECT_EQ(player->speedLabel(), label);
    }
}

TEST_F(PlayerControls, SoundAndSpeedReachTheRecording) {
    open(threeScenes());
    recording->becomeReady(12);
    player->seekTo(1, true);
    player->toggleSound();
    EXPECT_TRUE(recording->muted);
    EXPECT_TRUE(recording->playing); // a muted recording keeps driving the clock
    player->toggleSound();
    EXPECT_FALSE(recording->muted);
    player->cycleSpeed();
    EXPECT_EQ(recording->rate, 1.25);
    // A playing, audible recording counts as a voice just as speech does.
    EXPECT_TRUE(player->isVoiceActive());
}

TEST_F(PlayerControls, AScrubResumesOnlyWhatPlayedBefore) {
    openWithSpeech(threeScenes());
    // The argument is a fraction of the whole video: 0.25 of 12 s is 3 s. The first call also
    // pauses the player.
    player->scrubChanged(0.25);
    EXPECT_TRUE(player->state().isScrubbing);
    EXPECT_FALSE(player->state().isPlaying);
    EXPECT_EQ(time(), 3);
    const double animTime = player->state().animTime;
    tick(); // the clock stands while scrubbing
    EXPECT_EQ(player->state().animTime, animTime);
    // This call finds the player already paused by the scrub. It must not replace what was
    // remembered from before the scrub, or the release below would not resume.
    player->scrubChanged(1.7); // beyond the end
    EXPECT_EQ(time(), 12);
    player->scrubEnded(-0.5); // released beyond the start
    EXPECT_EQ(time(), 0);
    EXPECT_FALSE(player->state().isScrubbing);
    EXPECT_TRUE(player->state().isPlaying);

    // The same gesture begun from a pause: the position moves to 6 s and the player stays paused.
    player->togglePlayback();
    player->scrubChanged(0.5);
    player->scrubEnded(0.5);
    EXPECT_FALSE(player->state().isPlaying);
    EXPECT_EQ(time(), 6);
}

TEST_F(PlayerControls, ABeatMarkStartsPlayingJustPastItsBeat) {
    openWithSpeech(checkpointVideo());
    // Paused first, so that playing at the end is due to seekToBeat().
    player->togglePlayback();
    const auto& scene = player->playingVideo().scenes[0];
    player->seekToBeat(scene, scene.timelineBeats[2]);
    // The third beat starts 5 s into a scene that starts at 0, and the seek adds 0.02 s.
    EXPECT_DOUBLE_EQ(time(), 5.02);
    EXPECT_TRUE(player->state().isPlaying);
}

TEST_F(PlayerControls, PlayButtonAndStageTapFollowTheState) {
    openWithSpeech(checkpointVideo());
    player->stageTap();
    EXPECT_FALSE(player->state().isPlaying);
    player->playButton();
    EXPECT_TRUE(player->state().isPlaying);
    player->toggleSound();
    player->seekTo(9.9, true);
    tick(); // the checkpoint is shown
    // While a card is up, neither control dismisses it or starts the clock.
    player->stageTap();
    player->playButton();
    EXPECT_FALSE(player->state().isPlaying);
    EXPECT_TRUE(player->state().activeCheckpoint);
}

TEST_F(PlayerControls, ReplayAsksEveryCheckpointAgainAndKeepsTheSettings) {
    openWithSpeech(checkpointVideo());
    player->toggleSound();
    player->cycleSpeed();
    player->seekTo(9.9, true);
    tick();
    player->pickOption(0);
    player->resumeAfterCheckpoint();
    // At speed 1.25 a firing covers 0.05 s, so 11.99 passes the end at 12 in one tick.
    player->seekTo(11.99, true);
    tick();
    ASSERT_TRUE(player->state().completed);
    player->playButton(); // replays after the end
    const auto& state = player->state();
    EXPECT_FALSE(state.completed);
    EXPECT_TRUE(state.isPlaying);
    EXPECT_EQ(time(), 0);
    // Replay forgets picks, results and which cards were handled, while sound and speed stay as
    // the user set them.
    EXPECT_TRUE(state.checkpointSelections.empty());
    EXPECT_TRUE(state.checkpointResults.empty());
    EXPECT_TRUE(state.checkpointHandled.empty());
    EXPECT_FALSE(state.soundEnabled);
    EXPECT_EQ(player->speed(), 1.25);
    player->seekTo(9.9, true);
    tick();
    EXPECT_TRUE(player->state().activeCheckpoint);
    // Being watched is kept in the model's progress, which a replay does not undo.
    EXPECT_TRUE(watched("lesson_net_1"));
}

TEST_F(PlayerControls, ReplayRestartsTheRecording) {
    open(threeScenes());
    recording->becomeReady(12);
    player->seekTo(7, false);
    player->replay();
    EXPECT_EQ(recording->position, 0);
    EXPECT_TRUE(recording->playing);
}

TEST_F(PlayerControls, ANewVideoWithOtherNarrationAsksForItsRecording) {
    open(threeScenes());
    player->appear();
    auto same = threeScenes();
    same.title = "Jiný název"; // titles are not narrated
    // The new object differs in its title alone, so the recording asked for by appear() still fits
    // and no second request is made.
    player->setVideo(std::make_shared<const InteractiveVideo>(same));
    EXPECT_EQ(recording->prepared.size(), 1u);
    auto reworded = threeScenes();
    // Changing the words of one beat is enough to make the old recording unfit.
    reworded.scenes[0].timelineBeats[0].text = "Nový text";
    player->setVideo(std::make_shared<const InteractiveVideo>(reworded));
    EXPECT_EQ(recording->prepared.size(), 2u);
    EXPECT_EQ(player->video().scenes[0].timelineBeats[0].text, "Nový text");
}

} // namespace
} // namespace qb::test
