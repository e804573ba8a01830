/*
 * Pins down how an interactive video maps a time to a scene and a beat, and how the small types
 * around it behave: captions, time texts, themes and checkpoints. Two helpers build scenes and
 * videos from bare numbers, and the tests compare query results with values worked out by hand.
 * Where a test runs through a table, a failed row prints its input.
 */
#include "core/video/InteractiveVideo.h"
#include "core/video/VideoTime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace qb {

// GoogleTest finds this through argument-dependent lookup, so it stays in the namespace of
// VideoPosition and not in the unnamed one below. A failed comparison then shows the index and the
// seconds.
void PrintTo(const VideoPosition& position, std::ostream* out) {
    *out << "(" << position.index << ", " << position.elapsed << ")";
}

namespace {

// The start is taken as given, not derived from earlier scenes, so callers line the scenes up
// themselves: after a scene of 4 s from 0, the next one starts at 4.
VideoScene sceneOf(std::int64_t index, double start, double duration) {
    VideoScene scene;
    scene.index = index;
    scene.startSec = start;
    scene.durationSec = duration;
    return scene;
}

InteractiveVideo videoOf(std::vector<VideoScene> scenes) {
    InteractiveVideo video;
    video.scenes = std::move(scenes);
    return video;
}

// The two scenes last 10 s together. A time of 4 already belongs to the second scene, 9.5 is 5.5 s
// into it, and 30 is cut to 10, which is 6 s into it.
TEST(InteractiveVideo, SceneAtClampsToTheVideoAndLetsTheLastSceneTakeLaterTimes) {
    const auto video = videoOf({sceneOf(0, 0, 4), sceneOf(1, 4, 6)});
    struct Case {
        double t;
        VideoPosition expected;
    };
    const Case cases[] = {
        {-2, {0, 0}}, {0, {0, 0}}, {3.99, {0, 3.99}}, {4, {1, 0}}, {9.5, {1, 5.5}}, {30, {1, 6}},
    };
    for (const auto& c : cases) {
        const auto position = video.sceneAt(c.t);
        EXPECT_EQ(position.index, c.expected.index) << c.t;
        EXPECT_DOUBLE_EQ(position.elapsed, c.expected.elapsed) << c.t;
    }
}

// The scene ends at 0.4 s although the video counts as 1 s long. So 0.7 passes the video's clamp
// and is then cut to the scene's 0.4, while 5 goes through both cuts.
TEST(InteractiveVideo, AShortVideoIsClampedToOneSecondAndItsSceneToItsLength) {
    const auto video = videoOf({sceneOf(0, 0, 0.4)});
    EXPECT_EQ(video.sceneAt(0.7), (VideoPosition{0, 0.4}));
    EXPECT_EQ(video.sceneAt(5), (VideoPosition{0, 0.4}));
}

// NaN compares false with every number, so a plain range check would let it through; the expected
// answer is still the start.
TEST(InteractiveVideo, AVideoWithoutScenesIsAlwaysAtItsStart) {
    const InteractiveVideo empty;
    EXPECT_EQ(empty.sceneAt(12), (VideoPosition{0, 0}));
    EXPECT_EQ(empty.checkpointCount(), 0);
    EXPECT_EQ(empty.sceneAt(std::numeric_limits<double>::quiet_NaN()), (VideoPosition{0, 0}));
}

// The reported index is the scene's own, 7, and not its place in the list, 1. The time 6 is cut to
// the total of 5, and 5 - 2 gives 3.
TEST(InteractiveVideo, MismatchedIndexesEndOnTheLastScene) {
    // Indexes that do not match positions: no scene claims the very end.
    const auto video = videoOf({sceneOf(5, 0, 2), sceneOf(7, 2, 3)});
    EXPECT_EQ(video.sceneAt(4.5), (VideoPosition{7, 2.5}));
    EXPECT_EQ(video.sceneAt(6), (VideoPosition{7, 3}));
}

// The middle scene gets no checkpoint and must not be counted. The total is 4 + 6 + 2 = 12.
TEST(InteractiveVideo, CountsTheScenesThatAskSomething) {
    auto video = videoOf({sceneOf(0, 0, 4), sceneOf(1, 4, 6), sceneOf(2, 10, 2)});
    video.scenes[0].checkpoint = VideoCheckpoint{.id = "a"};
    video.scenes[2].checkpoint = VideoCheckpoint{.id = "b"};
    EXPECT_EQ(video.checkpointCount(), 2);
    EXPECT_DOUBLE_EQ(video.totalDuration(), 12);
}

// The two beats fill the scene without a gap: the intro takes 2.5 s from 0, the point 3.5 s from
// 2.5, which ends at the scene's 6. The point's own caption is empty, which the fallback test
// relies on.
VideoScene sceneWithBeats() {
    VideoScene scene = sceneOf(0, 0, 6);
    scene.title = "Adresa";
    scene.beats = {"Maska určuje síť"};
    scene.timelineBeats = {
        {"s0_intro", "Adresa", VideoBeatKind::intro, -1, 2.5, 0},
        {"s0_b0", "", VideoBeatKind::point, 0, 3.5, 2.5},
    };
    return scene;
}

// A beat owns its start but not its end, so 2.5 is already the second one. Times outside the scene
// stick to the nearest beat, and a scene without beats gives a null pointer.
TEST(VideoScene, ABeatEndingAtTheTimeHandsOverToTheNextAndTheLastOneStays) {
    const auto scene = sceneWithBeats();
    EXPECT_EQ(scene.activeTimelineBeat(2.49)->id, "s0_intro");
    EXPECT_EQ(scene.activeTimelineBeat(2.5)->id, "s0_b0");
    EXPECT_EQ(scene.activeTimelineBeat(-1)->id, "s0_intro");
    EXPECT_EQ(scene.activeTimelineBeat(100)->id, "s0_b0");
    EXPECT_EQ(sceneOf(0, 0, 3).activeTimelineBeat(1), nullptr);
}

// The intro's caption and the title are the same word, so the first two checks get equal texts
// from different sources: at 1 from the beat, at 3 from the title.
TEST(VideoScene, ACaptionFallsBackToTheTitleThenTheFirstLine) {
    auto scene = sceneWithBeats();
    EXPECT_EQ(scene.activeCaption(1), "Adresa");
    EXPECT_EQ(scene.activeCaption(3), "Adresa"); // the point beat says nothing
    scene.title.clear();
    EXPECT_EQ(scene.activeCaption(3), "Maska určuje síť");
    scene.beats.clear();
    EXPECT_EQ(scene.activeCaption(3), "");
}

// Rounding comes before the split into minutes: 59.5 becomes 60 and then 1:00. Minutes run past 59
// without hours, as 3725 = 62 * 60 + 5 shows. Values that are not finite or are far too large give
// 0:00.
TEST(VideoTime, WritesMinutesAndTwoDigitSeconds) {
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"},
        {65.4, "1:05"},
        {59.5, "1:00"}, // not 0:60
        {0.5, "0:01"},  // halves round away from zero
        {-3, "0:00"},
        {-0.4, "0:00"},
        {3725, "62:05"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00"},
        {std::numeric_limits<double>::infinity(), "0:00"},
        {1e300, "0:00"},
        {-1e300, "0:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(formatVideoTime(seconds), text) << seconds;
}

// Case matters: "wifi" is a network subject, while "Wifi" gets the timeline theme.
TEST(VideoVisualTheme, IsChosenByTheExactSubjectKey) {
    const std::pair<const char*, VideoVisualTheme::Value> cases[] = {
        {"wifi", VideoVisualTheme::network},   {"chip", VideoVisualTheme::network},
        {"str", VideoVisualTheme::wave},       {"stv", VideoVisualTheme::graph},
        {"apps", VideoVisualTheme::code},      {"zdr", VideoVisualTheme::molecule},
        {"uk", VideoVisualTheme::audioWave},   {"pg", VideoVisualTheme::dataChart},
        {"brush", VideoVisualTheme::timeline}, {"Wifi", VideoVisualTheme::timeline},
        {"", VideoVisualTheme::timeline},
    };
    for (const auto& [key, theme] : cases)
        EXPECT_EQ(VideoVisualTheme::forSubject(key), theme) << key;
}

// Reading raw text back is case-sensitive too, and an unknown text gives no theme instead of a
// default one.
TEST(VideoVisualTheme, ConvertsToAndFromItsRawText) {
    for (auto value :
         {VideoVisualTheme::network, VideoVisualTheme::audioWave, VideoVisualTheme::dataChart}) {
        const VideoVisualTheme theme(value);
        EXPECT_EQ(VideoVisualTheme::fromRaw(theme.raw()), theme);
    }
    EXPECT_EQ(VideoVisualTheme(VideoVisualTheme::audioWave).raw(), "audioWave");
    EXPECT_EQ(VideoVisualTheme::fromRaw("audiowave"), std::nullopt);
}

// Both conditions are tried alone: one option with a valid index fails on the count, and two
// options with index 2 fail because the last valid index is 1.
TEST(VideoCheckpoint, IsMultipleChoiceOnlyWithTwoOptionsAndARightOneAmongThem) {
    struct Case {
        std::vector<std::string> options;
        std::int64_t correct;
        bool multipleChoice;
    };
    const Case cases[] = {
        {{"a", "b"}, 1, true},   {{"a"}, 0, false}, {{"a", "b"}, 2, false},
        {{"a", "b"}, -1, false}, {{}, -1, false},
    };
    for (const auto& c : cases) {
        VideoCheckpoint checkpoint{.options = c.options, .correctIndex = c.correct};
        EXPECT_EQ(checkpoint.isMultipleChoice(), c.multipleChoice)
            << c.options.size() << " options, right " << c.correct;
    }
}

} // namespace
} // namespace qb
