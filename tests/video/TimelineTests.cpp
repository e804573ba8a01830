/*
 * Covers the path of a recorded timeline: parsing its JSON, looking up how far the speech has got,
 * laying the recorded times over a video's estimated ones, and computing the key of a video's
 * spoken text. Parsing either gives nothing or keeps the usable parts of the file. Scenes are then
 * matched by index and beats by id, not by their place in the list.
 */
#include "video/TimelineApplication.h"
#include "video/VideoAudioKey.h"
#include "video/VideoAudioTimeline.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(TimelineParse, RejectsFilesWithoutUsableScenes) {
    // An element of scenes that is no object rejects the whole file, even beside a good scene. An
    // object with an unusable field is merely dropped, and the file is rejected when no scene is
    // left. The last text holds a byte that is not valid UTF-8.
    const char* rejected[] = {
        "",
        "not json",
        "[1, 2]",
        R"({"duration": 5})",
        R"({"scenes": []})",
        R"({"scenes": {"i": 0}})",
        R"({"scenes": [{"i": 0, "start": 0, "end": 1}, 7]})", // one element is no object
        R"({"scenes": [{"i": "0", "start": 0, "end": 1}]})",  // text is no number
        R"({"scenes": [{"start": 0, "end": 1}]})",
        R"({"scenes": [{"i": 1e300, "start": 0, "end": 1}]})", // no index of 64 bits
        "{\"scenes\": [{\"i\": 0, \"start\": 0, \"end\": 1}]", // cut short
        "{\"scenes\": [{\"i\": 0, \"start\": 0, \"end\": 1, \"x\": \"\xff\"}]}",
    };
    for (const char* text : rejected)
        EXPECT_EQ(VideoAudioTimeline::parse(text), std::nullopt) << text;
}

TEST(TimelineParse, RejectsDeepNestingWithoutRecursing) {
    // The brackets balance and the scene itself is good, so the depth alone is the reason for
    // rejection. A parser that called itself for each level could run out of stack here.
    const std::string deep = R"({"scenes": [{"i": 0, "start": 0, "end": 1, "x": )" +
                             std::string(100000, '[') + std::string(100000, ']') + "}]}";
    EXPECT_EQ(VideoAudioTimeline::parse(deep), std::nullopt);
}

TEST(TimelineParse, SkipsWhatItCannotReadAndKeepsTheRest) {
    // Numbers are cut to whole ones where an index is needed: 1.9 becomes scene 1 and 4.7 becomes
    // character 4. A word cue needs two numbers and ignores what follows them. A beat without a
    // text id or without an end is dropped, while one bad element in "w" or "beats" empties that
    // whole list but keeps its owner.
    const auto timeline = VideoAudioTimeline::parse(R"({
        "duration": 80, "extra": true,
        "scenes": [
          {"i": 1.9, "start": 10, "end": 83.5, "beats": [
             {"id": "s1_intro", "start": 0, "end": 2, "w": [[0.5, 4.7], [0.9], ["1", 3], [1.4, 15, "x"]]},
             {"id": 5, "start": 0, "end": 1},
             {"id": "s1_b0", "start": 2},
             {"id": "s1_b1", "start": 2, "end": 3, "w": [[1, 2], 3]}
          ]},
          {"i": 0, "start": 0, "end": 10, "beats": [{"id": "a", "start": 0, "end": 1}, 2]},
          {"i": 2, "start": "9", "end": 12}
        ]})");
    ASSERT_TRUE(timeline);
    ASSERT_EQ(timeline->scenes.size(), 2u);
    const auto& first = timeline->scenes[0];
    EXPECT_EQ(first.index, 1);
    ASSERT_EQ(first.beats.size(), 2u);
    EXPECT_EQ(first.beats[0].id, "s1_intro");
    EXPECT_EQ(first.beats[0].words, (std::vector<VideoWordCue>{{0.5, 4}, {1.4, 15}}));
    EXPECT_TRUE(first.beats[1].words.empty());      // "w" holds a non-array
    EXPECT_TRUE(timeline->scenes[1].beats.empty()); // "beats" holds a non-object
    // The last scene kept, in file order, ends at 10; the duration says 80.
    EXPECT_DOUBLE_EQ(timeline->durationSec, 80);
}

TEST(TimelineParse, TheDurationIsAtLeastTheEndOfTheLastListedScene) {
    const auto longer = VideoAudioTimeline::parse(
        R"({"duration": 80, "scenes": [{"i": 0, "start": 0, "end": 83.5}]})");
    const auto shorter = VideoAudioTimeline::parse(
        R"({"duration": 90, "scenes": [{"i": 0, "start": 0, "end": 83.5}]})");
    // The scene listed last decides, not the one that ends latest: with no duration given, the
    // result is 5 although another scene ends at 99.
    const auto unordered = VideoAudioTimeline::parse(
        R"({"scenes": [{"i": 1, "start": 5, "end": 99}, {"i": 0, "start": 0, "end": 5}]})");
    ASSERT_TRUE(longer && shorter && unordered);
    EXPECT_DOUBLE_EQ(longer->durationSec, 83.5);
    EXPECT_DOUBLE_EQ(shorter->durationSec, 90);
    EXPECT_DOUBLE_EQ(unordered->durationSec, 5);
}

TEST(TimelineSpokenCharacters, FollowTheWordCuesWithASmallLead) {
    VideoAudioTimeline timeline;
    timeline.scenes = {
        {2, 0, 10, {{"b", 0, 3, {{0.50, 4}, {0.90, 9}, {1.40, 15}}}, {"quiet", 0, 1, {}}}},
        {2, 0, 10, {{"b", 0, 3, {{0.0, 99}}}}}, // a repeated index: the first one counts
    };
    // Each time is looked up slightly ahead: 0.85 already reaches the cue at 0.90 and 0.45 the one
    // at 0.50, while 0.3 is still before the first cue and gives 0. The lead is therefore at least
    // about 0.05 and less than 0.2.
    const std::pair<double, std::int64_t> cases[] = {{0.85, 9}, {0.3, 0}, {5, 15}, {0.45, 4}};
    for (const auto& [elapsed, expected] : cases)
        EXPECT_EQ(timeline.spokenCharIndex(2, "b", elapsed), expected) << elapsed;
    // Without cues there is no position to report, which differs from 0, the answer before the
    // first word.
    EXPECT_EQ(timeline.spokenCharIndex(2, "quiet", 5), std::nullopt);
    EXPECT_EQ(timeline.spokenCharIndex(2, "missing", 5), std::nullopt);
    EXPECT_EQ(timeline.spokenCharIndex(3, "b", 5), std::nullopt);
}

InteractiveVideo twoSceneVideo() {
    InteractiveVideo video;
    video.id = "v";
    VideoScene first;
    first.index = 0;
    first.kicker = "Úvod";
    first.durationSec = 7;
    // The last two numbers of a beat are its duration and its start, so the second beat begins at
    // 3, lasts 4 and ends with the scene at 7. The blanks around its text matter to the audio key
    // test.
    first.timelineBeats = {{"s0_intro", "Úvod", VideoBeatKind::intro, -1, 3, 0},
                           {"s0_b0", " První bod ", VideoBeatKind::point, 0, 4, 3}};
    VideoScene second;
    second.index = 1;
    second.startSec = 7;
    second.durationSec = 5;
    second.timelineBeats = {{"s1_tip", "Tip", VideoBeatKind::tip, -1, 5, 0}};
    video.scenes = {first, second};
    return video;
}

TEST(TimelineApplication, TakesRecordedTimesWithTheirLowerBounds) {
    VideoAudioTimeline timeline;
    timeline.scenes = {
        {0, 10.0, 10.2, {{"s0_b0", 3.0, 3.1, {}}, {"s0_intro", -1, 2, {}}}},
        {0, 50, 60, {{"s0_b0", 9, 10, {}}}}, // a repeated index: the first one counts
        {9, 0, 1, {}},
    };
    const auto timed = applyingTimeline(twoSceneVideo(), timeline);
    const auto& scene = timed.scenes[0];
    // The recorded span of 0.2 is raised to half a second. For beats the least length is 0.25,
    // which replaces the 0.1 between 3.0 and 3.1.
    EXPECT_DOUBLE_EQ(scene.durationSec, 0.5);
    EXPECT_DOUBLE_EQ(scene.startSec, 10);
    // A start before the scene is raised to 0, but the length still agrees with the recorded span,
    // 2 - (-1) = 3. Measuring after raising the start would give 2.
    EXPECT_DOUBLE_EQ(scene.timelineBeats[0].startInSceneSec, 0);
    EXPECT_DOUBLE_EQ(scene.timelineBeats[0].durationSec, 3);
    EXPECT_DOUBLE_EQ(scene.timelineBeats[1].startInSceneSec, 3.0);
    EXPECT_DOUBLE_EQ(scene.timelineBeats[1].durationSec, 0.25);
    EXPECT_EQ(scene.timelineBeats[1].text, " První bod ");
    // A scene without a timing keeps its estimate.
    EXPECT_EQ(timed.scenes[1], twoSceneVideo().scenes[1]);
    EXPECT_EQ(timed.id, "v");
}

TEST(AudioKey, HashesOnlyWhatTheBeatsSay) {
    const auto video = twoSceneVideo();
    // "v1\nÚvod\nPrvní bod\n---\nTip"
    EXPECT_EQ(audioKey(video), "a624b3812c17c8b745513711");
    // Kicker and durations stay out of the key, and blanks around a beat's text are trimmed, so
    // none of these edits changes it.
    auto retimed = video;
    retimed.scenes[0].kicker = "Jinak";
    retimed.scenes[0].timelineBeats[1].durationSec = 9;
    retimed.scenes[0].timelineBeats[1].text = "První bod";
    EXPECT_EQ(audioKey(retimed), audioKey(video));
    auto reworded = video;
    reworded.scenes[1].timelineBeats[0].text = "Typ";
    EXPECT_NE(audioKey(reworded), audioKey(video));
    EXPECT_EQ(audioKey(video).size(), 24u);
}

} // namespace
} // namespace qb
