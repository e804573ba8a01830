#include "video/player/PlayerFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace qb::test {
namespace {

using namespace std::chrono_literals;

class PlayerClock : public PlayerFixture {};

TEST_F(PlayerClock, WaitsForTheNarrationToSettleWhileTheStageAnimates) {
    open(checkpointVideo());
    player->appear();
    EXPECT_EQ(recording->prepared.size(), 1u);
    queue.advance(1s); // 25 firings of the ticker
    double animTime = 0;
    for (int i = 0; i < 25; ++i)
        animTime += 0.04;
    EXPECT_EQ(player->state().animTime, animTime);
    EXPECT_EQ(time(), 0);
    EXPECT_TRUE(player->state().isPlaying);
    EXPECT_TRUE(speech->spoken.empty());
}

TEST_F(PlayerClock, HoldsABeatsEndWhileTheVoiceSpeaksForAtMost301Firings) {
    openWithSpeech(checkpointVideo());
    player->seekTo(4.93, true); // inside the beat from 2 to 5 s
    tick();
    EXPECT_DOUBLE_EQ(time(), 4.94);
    ASSERT_EQ(speech->spoken.size(), 1u);
    EXPECT_EQ(speech->spoken[0].cue, "lesson_net_1|s0_b0|1.0");
    EXPECT_EQ(speech->spoken[0].text, "0.1");
    tick(300);
    EXPECT_DOUBLE_EQ(time(), 4.94);
    tick(); // the hold has reached 12 s: time moves on while the voice still speaks
    EXPECT_DOUBLE_EQ(time(), 4.98);
    EXPECT_TRUE(speech->isSpeaking());
}

TEST_F(PlayerClock, SkipsTheSilenceAfterAVoiceThatFinishedEarly) {
    struct Case {
        const char* what;
        std::chrono::milliseconds finishedAfter; // since the beat became current
        std::chrono::milliseconds stepAfter;
        double expected;
    };
    const Case cases[] = {
        {"current 2 s, finished 0.6 s ago", 1400ms, 2000ms, 5.01},
        {"finished only 0.4 s ago", 1600ms, 2000ms, 3.04},
        {"current only 1.2 s", 600ms, 1200ms, 3.04},
    };
    for (const auto& c : cases) {
        openWithSpeech(checkpointVideo());
        player->seekTo(2.96, true);
        tick(); // the beat from 2 to 5 s becomes current and is spoken
        EXPECT_NEAR(time(), 3.0, 1e-9) << c.what;
        const auto entered = queue.now();
        speech->finish(entered + c.finishedAfter);
        queue.advance(c.stepAfter);
        tick();
        EXPECT_NEAR(time(), c.expected, 1e-9) << c.what;
    }
}

TEST_F(PlayerClock, SpeechStopsForACheckpoint8HundredthsBeforeTheSceneEnds) {
    openWithSpeech(checkpointVideo());
    player->toggleSound();
    player->seekTo(9.9, true);
    tick();
    EXPECT_DOUBLE_EQ(time(), 9.92);
    EXPECT_FALSE(player->state().isPlaying);
    ASSERT_TRUE(player->state().activeCheckpoint);
    EXPECT_EQ(player->state().activeCheckpoint->id, "cp0");
    EXPECT_EQ(player->state().activeCheckpointSceneIdx, 0);
    // Firings at a checkpoint change nothing, not even the stage animation.
    const double animTime = player->state().animTime;
    tick(10);
    EXPECT_EQ(player->state().animTime, animTime);
    EXPECT_DOUBLE_EQ(time(), 9.92);
}

TEST_F(PlayerClock, ARecordingStopsForACheckpoint16HundredthsBeforeTheSceneEnds) {
    open(checkpointVideo());
    recording->becomeReady(12);
    player->seekTo(9.5, true);
    recording->position = 9.83;
    tick();
    EXPECT_DOUBLE_EQ(time(), 9.83);
    EXPECT_FALSE(player->state().activeCheckpoint);
    recording->position = 9.84;
    tick();
    ASSERT_TRUE(player->state().activeCheckpoint);
    EXPECT_DOUBLE_EQ(time(), 9.84);
    EXPECT_FALSE(recording->playing);
    EXPECT_TRUE(speech->spoken.empty());
}

TEST_F(PlayerClock, AStepThatCrossesIntoTheNextSceneStillAsks) {
    open(checkpointVideo());
    recording->becomeReady(12);
    player->seekTo(9.7, true);
    recording->position = 10.3;
    tick();
    ASSERT_TRUE(player->state().activeCheckpoint);
    EXPECT_DOUBLE_EQ(time(), 9.84);
}

TEST_F(PlayerClock, SpeechEndsTheVideoAtItsEndAndMarksItWatched) {
    InteractiveVideo video = checkpointVideo();
    video.scenes[0].checkpoint.reset();
    openWithSpeech(video);
    player->toggleSound();
    player->seekTo(11.98, true);
    tick();
    EXPECT_TRUE(player->state().completed);
    EXPECT_FALSE(player->state().isPlaying);
    EXPECT_EQ(time(), 12);
    EXPECT_TRUE(watched("lesson_net_1"));
}

TEST_F(PlayerClock, ARecordingEndsTheVideo5HundredthsBeforeItsEnd) {
    InteractiveVideo video = checkpointVideo();
    video.scenes[0].checkpoint.reset();
    open(video);
    recording->becomeReady(13); // a recording a little longer than the video
    player->seekTo(11.5, true);
    recording->position = 11.94;
    tick();
    EXPECT_FALSE(player->state().completed);
    recording->position = 11.95;
    tick();
    EXPECT_TRUE(player->state().completed);
    EXPECT_EQ(time(), 12);
    EXPECT_FALSE(recording->playing);
    EXPECT_TRUE(watched("lesson_net_1"));
}

// Ready, the length not yet known: the page has the recording but has not said how long it is
// (its length reads 0). The video waits at its start, then plays with the recording.
TEST_F(PlayerClock, AReadyRecordingOfUnknownLengthPlaysFromTheStart) {
    InteractiveVideo video = checkpointVideo();
    video.scenes[0].checkpoint.reset();
    open(video);
    recording->becomeReady(0);
    player->appear();
    tick(5);
    EXPECT_TRUE(recording->playing);
    EXPECT_FALSE(player->state().completed);
    EXPECT_EQ(time(), 0);
    EXPECT_FALSE(watched("lesson_net_1"));

    recording->reportLength(12);
    for (int i = 0; i < 75; ++i) {
        recording->play(0.04);
        tick();
    }
    EXPECT_FALSE(player->state().completed);
    EXPECT_NEAR(time(), 3, 1e-9);
}

TEST_F(PlayerClock, ARecordingShorterThanItsTimelineEndsTheVideoWhereItEnds) {
    InteractiveVideo video;
    video.id = "short";
    video.scenes = {timedScene(0, 0, {5}), timedScene(1, 5, {5}, "never")};
    open(video);
    recording->becomeReady(2);
    player->appear();
    tick(); // starts the recording
    ASSERT_TRUE(recording->playing);
    for (int i = 0; i < 48; ++i) {
        recording->play(0.04);
        tick();
    }
    EXPECT_FALSE(player->state().completed);
    recording->play(0.1); // the recording runs out by itself
    EXPECT_TRUE(recording->didFinishNaturally());
    tick();
    EXPECT_TRUE(player->state().completed);
    EXPECT_EQ(time(), 10);
    EXPECT_FALSE(player->state().activeCheckpoint); // never reached, never asked
    EXPECT_FALSE(recording->playing);
    EXPECT_TRUE(watched("short"));
}

TEST_F(PlayerClock, AFailedRecordingHandsOverToSpeechAtTheCurrentTime) {
    open(checkpointVideo());
    recording->becomeReady(12);
    player->seekTo(6, true);
    recording->position = 6.2;
    tick();
    recording->becomeUnavailable(); // a media error is no finish
    tick();
    EXPECT_FALSE(player->state().completed);
    EXPECT_NEAR(time(), 6.24, 1e-9);
    ASSERT_EQ(speech->spoken.size(), 1u);
    EXPECT_EQ(speech->spoken[0].text, "0.2");
}

TEST_F(PlayerClock, SoundOffAtOneAndAQuarterStepsAFiftiethWithoutNarration) {
    openWithSpeech(checkpointVideo());
    player->toggleSound();
    player->cycleSpeed(); // 1.25
    tick(20);
    EXPECT_NEAR(time(), 1.0, 1e-9);
    EXPECT_TRUE(speech->spoken.empty());
    EXPECT_EQ(player->state().beatHoldSec, 0);
}

TEST_F(PlayerClock, AVideoWithoutScenesEndsAtOnce) {
    InteractiveVideo empty;
    empty.id = "empty";
    open(empty);
    player->appear();
    tick();
    EXPECT_TRUE(player->state().completed);
    EXPECT_EQ(time(), 1);
    EXPECT_TRUE(watched("empty"));
    EXPECT_EQ(player->moment().scene, nullptr);
}

// A player that cannot move costs nothing: its ticker runs only while it plays.
TEST_F(PlayerClock, TheTickerRunsOnlyWhilePlaying) {
    open(checkpointVideo(), false);
    const std::size_t others = queue.pendingTimers();
    player->appear();
    recording->becomeUnavailable();
    EXPECT_EQ(queue.pendingTimers(), others); // shown paused
    player->togglePlayback();
    EXPECT_EQ(queue.pendingTimers(), others + 1);
    queue.advance(200ms);
    EXPECT_NEAR(time(), 0.2, 1e-9);
    player->togglePlayback();
    EXPECT_EQ(queue.pendingTimers(), others);
    queue.advance(1s);
    EXPECT_NEAR(time(), 0.2, 1e-9);
    // Playing again, on to the checkpoint, where the clock stands.
    player->toggleSound();
    player->stageTap();
    EXPECT_EQ(queue.pendingTimers(), others + 1);
    queue.advance(12s);
    ASSERT_TRUE(player->state().activeCheckpoint);
    EXPECT_EQ(queue.pendingTimers(), others);
    // Continuing runs it again until the end.
    player->resumeAfterCheckpoint();
    EXPECT_EQ(queue.pendingTimers(), others + 1);
    queue.advance(3s);
    ASSERT_TRUE(player->state().completed);
    EXPECT_EQ(queue.pendingTimers(), others);
}

TEST_F(PlayerClock, TheTickerStopsWhenThePlayerLeaves) {
    openWithSpeech(checkpointVideo());
    player->appear();
    queue.advance(200ms);
    const double before = time();
    EXPECT_GT(before, 0);
    player->disappear();
    EXPECT_FALSE(player->state().isPlaying);
    EXPECT_EQ(recording->cancels, 1);
    EXPECT_FALSE(speech->isSpeaking());
    queue.advance(1s);
    EXPECT_EQ(time(), before);
}

// The parts that follow the clock read the moment while they hear of a step; it is worked out
// once per step, so each must get the step's own moment, and once the step is over, the player
// must again answer from where it stands (a seek, a pause, a scene skipped between steps).
TEST_F(PlayerClock, TheMomentIsTheStepsWhileItIsHeardOfAndThePlayersOwnAfterIt) {
    InteractiveVideo video;
    video.id = "three";
    video.scenes = {timedScene(0, 0, {4}), timedScene(1, 4, {4}), timedScene(2, 8, {4})};
    openWithSpeech(std::move(video));
    std::vector<VideoPosition> heard;
    const ObserverToken token =
        player->subscribeToClock([&] { heard.push_back(player->moment().position); });
    const auto standsAt = [&] { return player->playingVideo().sceneAt(time()); };
    const struct {
        const char* what;
        std::function<void()> act;
        bool step;
    } actions[] = {
        {"a step", [&] { tick(); }, true},
        {"a seek into the next scene", [&] { player->seekTo(5.5, true); }, false},
        {"a step after the seek", [&] { tick(); }, true},
        {"a seek back", [&] { player->seekTo(0.5, true); }, false},
        {"the next scene", [&] { player->nextScene(); }, false},
        {"a step in it", [&] { tick(); }, true},
        {"a pause", [&] { player->togglePlayback(); }, false},
        {"a seek while paused", [&] { player->seekTo(9.25, false); }, false},
    };
    for (const auto& action : actions) {
        const std::size_t before = heard.size();
        action.act();
        EXPECT_EQ(player->moment().position, standsAt()) << action.what;
        ASSERT_EQ(heard.size(), before + (action.step ? 1 : 0)) << action.what;
        if (action.step) {
            EXPECT_EQ(heard.back(), standsAt()) << action.what;
        }
    }
}

} // namespace
} // namespace qb::test
