#include "lessons/slides/PagerRules.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(PagerRules, BarFollowsSlideAndTab) {
    struct Case {
        const char* name;
        long long index;
        size_t count;
        bool video;
        PagerBar bar;
    } const cases[] = {
        {"one slide", 0, 1, false, {.back = false, .startsExercise = true, .marks = true}},
        {"first of three", 0, 3, false, {.back = false, .startsExercise = false, .marks = true}},
        {"middle of three", 1, 3, false, {.back = true, .startsExercise = false, .marks = true}},
        {"last of three", 2, 3, false, {.back = true, .startsExercise = true, .marks = true}},
        {"video tab on the first slide",
         0,
         3,
         true,
         {.back = false, .startsExercise = true, .marks = false}},
        {"video tab on a later slide",
         1,
         3,
         true,
         {.back = false, .startsExercise = true, .marks = false}},
        {"no slides", 0, 0, false, {.back = false, .startsExercise = true, .marks = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pagerBar(c.index, c.count, c.video), c.bar);
    }
}

TEST(PagerRules, StepsStayWithinTheSlides) {
    EXPECT_EQ(previousSlide(2), 1);
    EXPECT_EQ(previousSlide(0), 0);
    EXPECT_EQ(nextSlide(1, 3), 2);
    EXPECT_EQ(nextSlide(2, 3), 2);
    EXPECT_EQ(nextSlide(0, 0), 0);
}

} // namespace
} // namespace qb
