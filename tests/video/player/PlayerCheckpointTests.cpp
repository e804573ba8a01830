/*
 * Stops a video at the question cards at the end of its scenes and checks what each way of leaving
 * a card does to the player and the model. The earlier tests share reachCheckpoint(), which seeks
 * close to the end of scene 0 so that one firing of the clock raises the card; they then pick,
 * skip or jump away. A wrong pick is followed into the model's mistakes. The later tests open
 * their own videos to cover the last scene, a recording that drives the time, and the score.
 */
#include "core/stores/MistakeStore.h"
#include "video/player/PlayerFixture.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

class PlayerCheckpoints : public PlayerFixture {
protected:
    // Plays the checkpoint video with sound off up to the checkpoint of scene 0.
    void reachCheckpoint() {
        // A test that wants another video opens it beforehand, and that player is kept.
        if (!player)
            openWithSpeech(checkpointVideo());
        // toggleSound() flips the setting, so a second call of this helper in one test must not
        // reach it. With sound on, the voice could hold the clock.
        if (player->state().soundEnabled)
            player->toggleSound();
        // One firing adds 0.04 s: 9.94 lies beyond the stop at 9.92, so a single tick is enough.
        player->seekTo(9.9, true);
        tick();
        // A fatal assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(player->state().activeCheckpoint);
    }
};

TEST_F(PlayerCheckpoints, AWrongPickIsKeptForReviewOnceAndBumpsTheTick) {
    reachCheckpoint();
    // This is the model's change counter, unrelated to the fixture's tick(). It is read after the
    // card is up, so the difference of 1 belongs to the picks alone.
    const auto tickBefore = model->tick();
    player->pickOption(2);
    player->pickOption(1); // an answered card takes no second pick
    EXPECT_EQ(player->state().checkpointSelections.at("cp0"), 2);
    EXPECT_FALSE(player->state().checkpointResults.at("cp0"));
    EXPECT_EQ(model->tick(), tickBefore + 1);
    const auto items = model->mistakes().items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].subjectKey, "wifi");
    // The topic of a mistake is the title of the video, not of the scene.
    EXPECT_EQ(items[0].topic, "Adresace");
    EXPECT_EQ(items[0].prompt, "Kolik?");
    EXPECT_EQ(items[0].options, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(items[0].correct, 1);
    // The checkpoint's revealAnswer "2" is not carried over; a choice question is described by its
    // options and the correct index.
    EXPECT_EQ(items[0].answer, "");
    EXPECT_EQ(items[0].expl, "Protože.");
}

TEST_F(PlayerCheckpoints, ARightPickRecordsNothing) {
    reachCheckpoint();
    const auto tickBefore = model->tick();
    player->pickOption(1);
    EXPECT_TRUE(player->state().checkpointResults.at("cp0"));
    EXPECT_EQ(model->tick(), tickBefore);
    EXPECT_TRUE(model->mistakes().items().empty());
    player->resumeAfterCheckpoint();
    EXPECT_EQ(player->correctCheckpoints(), 1);
}

TEST_F(PlayerCheckpoints, PicksOutsideTheOptionsOrOnARecallCardDoNothing) {
    reachCheckpoint();
    // Three options have the indexes 0 to 2, so 3 is the first one past the end.
    player->pickOption(3);
    player->pickOption(-1);
    EXPECT_TRUE(player->state().checkpointSelections.empty());

    InteractiveVideo video = checkpointVideo();
    video.scenes[0].checkpoint->correctIndex = 3; // shown as recall
    // The old player goes before the new one is built on the same speech and recording fakes.
    player.reset();
    openWithSpeech(video);
    reachCheckpoint();
    player->pickOption(0);
    EXPECT_TRUE(player->state().checkpointSelections.empty());
    player->revealRecallAnswer();
    EXPECT_TRUE(player->state().recallRevealed.count("cp0"));
    // Unlike a pick, this answer also continues the video, without resumeAfterCheckpoint().
    player->answerRecall(false);
    EXPECT_FALSE(player->state().checkpointResults.at("cp0"));
    EXPECT_TRUE(model->mistakes().items().empty()); // recall answers are never mistakes
    EXPECT_TRUE(player->state().isPlaying);
}

TEST_F(PlayerCheckpoints, ContinuingPlaysTheNextSceneAndNeverAsksAgainUntilReplay) {
    reachCheckpoint();
    player->resumeAfterCheckpoint(); // skipped: no result
    EXPECT_TRUE(player->state().checkpointResults.empty());
    EXPECT_TRUE(player->state().isPlaying);
    // Resuming jumps from the stop at 9.92 to the exact start of scene 1.
    EXPECT_EQ(time(), 10);
    player->jumpToScene(0);
    player->seekTo(9.9, true);
    // Three firings give 9.94, 9.98 and 10.02: past the stop and over the scene's end without a
    // card.
    tick(3);
    EXPECT_FALSE(player->state().activeCheckpoint);
    EXPECT_GT(time(), 10);
    EXPECT_EQ(player->correctCheckpoints(), 0);
}

TEST_F(PlayerCheckpoints, JumpingAwayLeavesTheCheckpointPending) {
    reachCheckpoint();
    player->jumpToScene(1);
    EXPECT_FALSE(player->state().activeCheckpoint);
    EXPECT_TRUE(player->state().checkpointHandled.empty());
    EXPECT_TRUE(player->state().isPlaying);
    reachCheckpoint(); // asked again at the scene's end
}

TEST_F(PlayerCheckpoints, TheLastScenesCheckpointEndsTheVideo) {
    InteractiveVideo video = checkpointVideo();
    // The copy is taken and renamed before scene 0 loses its checkpoint, which leaves one card, in
    // the last scene.
    video.scenes[1].checkpoint = video.scenes[0].checkpoint;
    video.scenes[1].checkpoint->id = "last";
    video.scenes[0].checkpoint.reset();
    openWithSpeech(video);
    player->toggleSound();
    player->seekTo(11.9, true);
    tick();
    ASSERT_TRUE(player->state().activeCheckpoint);
    EXPECT_DOUBLE_EQ(time(), 11.92);
    player->pickOption(1);
    // There is no next scene to go to, so resuming finishes the video and marks it watched.
    player->resumeAfterCheckpoint();
    EXPECT_TRUE(player->state().completed);
    EXPECT_FALSE(player->state().isPlaying);
    EXPECT_EQ(time(), 12);
    EXPECT_TRUE(watched("lesson_net_1"));
    EXPECT_EQ(player->correctCheckpoints(), 1);
    EXPECT_EQ(player->checkpointCount(), 1);
}

TEST_F(PlayerCheckpoints, ResumingMovesTheRecordingToTheNextScene) {
    InteractiveVideo video;
    video.id = "five";
    for (std::int64_t i = 0; i < 5; ++i)
        video.scenes.push_back(
            timedScene(i, 4.0 * static_cast<double>(i), {4},
                       i == 2 ? std::optional<std::string>("mid") : std::nullopt));
    open(video);
    recording->becomeReady(12.5); // the recording is shorter than the video
    player->seekTo(11.5, true);
    // With a recording the clock takes over its position. The stop is 0.16 s before the scene's
    // end, at 11.84, so 11.9 raises the card.
    recording->position = 11.9;
    tick();
    ASSERT_TRUE(player->state().activeCheckpoint);
    player->resumeAfterCheckpoint();
    EXPECT_EQ(time(), 12);
    EXPECT_TRUE(recording->playing);
    EXPECT_DOUBLE_EQ(recording->position, 12);

    player->seekTo(11.5, true); // handled: not asked again
    recording->position = 11.95;
    tick();
    EXPECT_FALSE(player->state().activeCheckpoint);
    player->jumpToScene(4);
    EXPECT_DOUBLE_EQ(recording->position, 12.48); // never past 0.02 s before its end
}

TEST_F(PlayerCheckpoints, TheScoreCountsOnlyRightAnswers) {
    InteractiveVideo video;
    video.id = "score";
    video.scenes = {timedScene(0, 0, {3}, "a"), timedScene(1, 3, {3}, "b"),
                    timedScene(2, 6, {3}, "c")};
    openWithSpeech(video);
    player->toggleSound();
    for (const char* answer : {"right", "review", "skip"}) {
        // 100 firings could cover 4 s, more than a scene of 3 s. The surplus ones do nothing
        // because the clock stands at the card.
        tick(100);
        ASSERT_TRUE(player->state().activeCheckpoint) << answer;
        if (std::string(answer) == "right")
            player->pickOption(1);
        else if (std::string(answer) == "review")
            player->answerRecall(false);
        player->resumeAfterCheckpoint();
    }
    EXPECT_TRUE(player->state().completed);
    EXPECT_EQ(player->correctCheckpoints(), 1);
    EXPECT_EQ(player->checkpointCount(), 3);
}

} // namespace
} // namespace qb::test
