#include "video/stage/CheckpointCountText.h"
#include "video/stage/DiagramMath.h"
#include "video/stage/ScrubberMarks.h"

#include <cmath>
#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(ActiveKeywordIndex, WrapsRoundTheKeywords) {
    struct Case {
        std::size_t keywords;
        std::int64_t beat;
        std::int64_t lit;
    };
    for (const Case c :
         {Case{0, 3, -1}, Case{3, 4, 1}, Case{3, -2, 0}, Case{4, 3, 3}, Case{1, 9, 0}})
        EXPECT_EQ(activeKeywordIndex(c.keywords, c.beat), c.lit) << c.keywords << "/" << c.beat;
}

TEST(TimelineMilestones, ReachedAheadOfTheirPlace) {
    EXPECT_EQ(timelineMilestoneCount(2), 3U);
    EXPECT_EQ(timelineMilestoneCount(4), 4U);
    // The middle of three is reached at 0.44, not at 0.5.
    EXPECT_FALSE(timelineMilestoneReached(1, 3, 0.43));
    EXPECT_TRUE(timelineMilestoneReached(1, 3, 0.44));
    // Below zero counts as zero: only the first is reached; beyond one, all are.
    EXPECT_TRUE(timelineMilestoneReached(0, 3, -0.2));
    EXPECT_FALSE(timelineMilestoneReached(1, 3, -0.2));
    EXPECT_TRUE(timelineMilestoneReached(3, 4, 1.5));
}

TEST(CheckpointCountKey, CzechPluralOfTheWholeNumber) {
    struct Case {
        std::int64_t count;
        const char* key;
    };
    for (const Case c : {Case{0, "vid_checkpoints_many"}, Case{1, "vid_checkpoints_1"},
                         Case{2, "vid_checkpoints_few"}, Case{4, "vid_checkpoints_few"},
                         Case{5, "vid_checkpoints_many"}, Case{21, "vid_checkpoints_many"},
                         Case{-1, "vid_checkpoints_many"}})
        EXPECT_EQ(checkpointCountKey(c.count), c.key) << c.count;
}

InteractiveVideo markedVideo() {
    InteractiveVideo video;
    video.scenes.resize(3);
    for (std::int64_t i = 0; i < 3; ++i)
        video.scenes[static_cast<std::size_t>(i)].index = i;
    video.scenes[0].durationSec = 4;
    video.scenes[1].startSec = 4;
    video.scenes[1].durationSec = 5;
    video.scenes[2].startSec = 9;
    video.scenes[2].durationSec = 1;
    video.scenes[0].checkpoint = VideoCheckpoint{.id = "a"};
    video.scenes[2].checkpoint = VideoCheckpoint{.id = "z"};
    return video;
}

TEST(ScrubberMarks, NotchesAtSceneStartsAndDiamondsKeptOffTheEnds) {
    const auto marks = scrubberMarks(markedVideo(), 5, {{"a", true}, {"z", false}});
    EXPECT_DOUBLE_EQ(marks.progress, 0.5);
    ASSERT_EQ(marks.chapters.size(), 2U);
    EXPECT_DOUBLE_EQ(marks.chapters[0], 0.4);
    EXPECT_DOUBLE_EQ(marks.chapters[1], 0.9);
    ASSERT_EQ(marks.checkpoints.size(), 2U);
    EXPECT_NEAR(marks.checkpoints[0].at, 0.388, 1e-9);
    EXPECT_TRUE(marks.checkpoints[0].right);
    // The last scene's checkpoint would sit at 0.988: it stays at 0.98, drawn as not right.
    EXPECT_DOUBLE_EQ(marks.checkpoints[1].at, 0.98);
    EXPECT_FALSE(marks.checkpoints[1].right);
}

TEST(ScrubberMarks, ShortOrEmptyVideosAndStrayPointers) {
    InteractiveVideo empty;
    EXPECT_DOUBLE_EQ(scrubberMarks(empty, 3, {}).progress, 1.0);
    EXPECT_TRUE(scrubberMarks(empty, 3, {}).chapters.empty());
    EXPECT_DOUBLE_EQ(scrubFraction(-20, 300), 0);
    EXPECT_DOUBLE_EQ(scrubFraction(450, 300), 1);
    EXPECT_DOUBLE_EQ(scrubFraction(150, 300), 0.5);
    EXPECT_DOUBLE_EQ(scrubFraction(0.5, 0), 0.5); // not measured yet: the width counts as 1
}

} // namespace
} // namespace qb
