#include "video/player/SpeechCue.h"

#include <gtest/gtest.h>
#include <string>

namespace qb::test {
namespace {

// One cue asked for step after step, as the clock does: each row's key is the one for that
// row's video, beat and speed, whichever of them changed since the row before (or none).
TEST(SpeechCue, EachStepGetsTheKeyOfItsOwnVideoBeatAndSpeed) {
    struct Step {
        const char* video;
        const char* beat;
        double speed;
        const char* key;
    };
    const Step steps[] = {
        {"three", "s0_intro", 1.0, "three|s0_intro|1.0"},
        {"three", "s0_intro", 1.0, "three|s0_intro|1.0"},   // the same beat again
        {"three", "s0_point", 1.0, "three|s0_point|1.0"},   // the next beat
        {"three", "s0_point", 1.25, "three|s0_point|1.25"}, // a new speed
        {"three", "s0_point", 0.8, "three|s0_point|0.8"},
        {"other", "s0_point", 0.8, "other|s0_point|0.8"}, // another video, same beat id
        {"three", "s0_point", 0.8, "three|s0_point|0.8"}, // and back
        {"three", "s0_point", 2.0, "three|s0_point|2.0"}, // a whole speed has a fraction
        {"three", "", 2.0, "three||2.0"},
        {"", "", 2.0, "||2.0"},
    };
    SpeechCue cue;
    for (const Step& step : steps)
        EXPECT_EQ(cue.key(step.video, step.beat, step.speed), step.key)
            << step.video << " / " << step.beat << " / " << step.speed;
}

// Each speed the player offers is written with the shortest digits that read back the same.
TEST(SpeechCue, SpeedsAreWrittenWithTheShortestDigitsAndAFraction) {
    const struct {
        double speed;
        const char* text;
    } speeds[] = {{0.8, "0.8"}, {1.0, "1.0"}, {1.25, "1.25"}, {1.5, "1.5"}, {2.0, "2.0"}};
    for (const auto& [speed, text] : speeds)
        EXPECT_EQ(cueSpeedText(speed), text) << speed;
}

} // namespace
} // namespace qb::test
