/*
 * Exercises the cache that counts how many items of a content list are marked done in a
 * ProgressStore. A count is kept per list and id prefix, and later marks do not change it until
 * clear() is called, so whoever changes progress has to clear the counts before reading them
 * again.
 */
#include "core/content/JsonFixture.h"
#include "core/stores/DoneCounts.h"
#include "core/stores/ProgressStore.h"
#include "platform/MemoryKeyValueStore.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

class DoneCountsTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryKeyValueStore> defaults = std::make_shared<MemoryKeyValueStore>();
    std::shared_ptr<const Content> content = std::make_shared<const Content>(test::object(R"({
        "courses": [{"code": "it", "years": [{"lessons": [{"id": 1}, {"id": 2}]}]}],
        "hw": [{"id": 1}, {"id": 2}],
        "hw2": [{"id": 3}, {"id": 4}]
    })"));
    // Declared after defaults and content because members are initialised in declaration order and
    // this one is built from both.
    ProgressStore progress{defaults, content};
    DoneCounts counts;

    JList courseLessons() const { return content->courses[0].arr("years")[0].arr("lessons"); }
};

TEST_F(DoneCountsTest, AListIsCountedOnceUntilCleared) {
    progress.mark("it.1");
    EXPECT_EQ(counts.count(courseLessons(), "it.", progress), 1);
    progress.mark("it.2");
    // Read afresh, the course year's lessons are the same list: its kept count answers.
    EXPECT_EQ(counts.count(courseLessons(), "it.", progress), 1);
    counts.clear();
    // Lesson ids 1 and 2 now match the marks it.1 and it.2.
    EXPECT_EQ(counts.count(courseLessons(), "it.", progress), 2);
}

TEST_F(DoneCountsTest, ListsOfOneLengthAndPrefixAreToldApart) {
    progress.mark("hw.1");
    progress.mark("hw.3");
    progress.mark("hw.4");
    // Both lists hold two items, so length and prefix cannot separate them: hw has only id 1
    // marked, hw2 has 3 and 4.
    EXPECT_EQ(counts.count(content->hw, "hw.", progress), 1);
    EXPECT_EQ(counts.count(content->hw2, "hw.", progress), 2);
    // The same list under another prefix is another count.
    EXPECT_EQ(counts.count(content->hw, "hw2.", progress), 0);
    EXPECT_EQ(counts.count(JList{}, "hw.", progress), 0);
}

} // namespace
} // namespace qb
