/*
 * Checks how a scene's title, lines and tip become spoken beats with a length, a start, an id and
 * a kind. The first test feeds texts of known word counts and compares durations, the second looks
 * at naming and positions, the third at a scene with nothing to say. Durations are in seconds, and
 * starts count from the beginning of the scene.
 */
#include "video/InteractiveVideoBuilder.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using InteractiveVideoBuilder::buildTimelineBeats;

std::string words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += i == 0 ? "slovo" : " slovo";
    return text;
}

TEST(TimelineBeats, LengthsFollowTheWordCountWithinTheirBounds) {
    struct Case {
        const char* what;
        std::string title;
        std::vector<std::string> lines;
        std::optional<std::string> tip;
        std::vector<double> durations;
    };
    const Case cases[] = {
        {"three-word title", words(3), {}, std::nullopt, {2.95}},
        {"one-word title", words(1), {}, std::nullopt, {2.45}},
        {"long title is capped", words(12), {}, std::nullopt, {4.8}},
        {"blank title still speaks", "   ", {}, std::nullopt, {2.4}},
        {"long line is capped", "", {words(30)}, std::nullopt, {9.5}},
        {"empty line still a beat", "", {""}, std::nullopt, {3.8}},
        {"tip after the lines", "", {words(5)}, words(10), {4.5, 6.0}},
        {"empty tip is no beat", words(1), {}, std::string(), {2.45}},
        {"nothing at all", "", {}, std::nullopt, {5.0}},
        {"tabs and no-break spaces part words", "a\tb\u00A0c", {}, std::nullopt, {2.95}},
    };
    for (const auto& c : cases) {
        const auto timed = buildTimelineBeats(3, c.title, c.lines, c.tip);
        ASSERT_EQ(timed.beats.size(), c.durations.size()) << c.what;
        // Beats run back to back: in the row with a tip they start at 0 and 4.5, and the scene
        // lasts 10.5.
        double start = 0;
        for (std::size_t i = 0; i < c.durations.size(); ++i) {
            EXPECT_DOUBLE_EQ(timed.beats[i].durationSec, c.durations[i]) << c.what;
            EXPECT_DOUBLE_EQ(timed.beats[i].startInSceneSec, start) << c.what;
            start += c.durations[i];
        }
        EXPECT_DOUBLE_EQ(timed.durationSec, start) << c.what;
    }
}

TEST(TimelineBeats, NamesAndKindsFollowTheSceneAndThePointPositions) {
    // The empty middle line keeps its beat, so the third line is still s12_b2 with point index 2.
    // Skipping it would shift the numbers away from the lines they belong to. Intro and tip belong
    // to no line and carry -1.
    const auto timed = buildTimelineBeats(12, "Úvod", {"první", "", "třetí"}, "tip");
    std::vector<std::string> ids;
    for (const auto& beat : timed.beats)
        ids.push_back(beat.id);
    EXPECT_EQ(ids,
              (std::vector<std::string>{"s12_intro", "s12_b0", "s12_b1", "s12_b2", "s12_tip"}));
    EXPECT_EQ(timed.beats[0].kind, VideoBeatKind::intro);
    EXPECT_EQ(timed.beats[0].pointIndex, -1);
    EXPECT_EQ(timed.beats[3].kind, VideoBeatKind::point);
    EXPECT_EQ(timed.beats[3].pointIndex, 2);
    EXPECT_EQ(timed.beats[3].text, "třetí");
    EXPECT_EQ(timed.beats[4].kind, VideoBeatKind::tip);
    EXPECT_EQ(timed.beats[4].pointIndex, -1);
}

TEST(TimelineBeats, ASilentSceneGetsOneEmptyIntro) {
    // One beat is made even here, so code that reads the first beat of a scene finds one.
    const auto timed = buildTimelineBeats(3, "", {}, std::nullopt);
    ASSERT_EQ(timed.beats.size(), 1u);
    EXPECT_EQ(timed.beats[0].id, "s3_intro");
    EXPECT_EQ(timed.beats[0].text, "");
    EXPECT_EQ(timed.beats[0].kind, VideoBeatKind::intro);
}

} // namespace
} // namespace qb
