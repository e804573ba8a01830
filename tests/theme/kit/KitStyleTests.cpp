/*
 * Checks which motions survive reduced motion: settle and feedback give no animation at all, while
 * the colour mode switch keeps one that carries its own permission to run.
 */
#include "theme/kit/KitStyle.h"

#include <gtest/gtest.h>

namespace {

using qb::Motion;

TEST(KitStyle, ReducedMotionDropsEveryTimingButTheColourModeSwitch) {
    EXPECT_FALSE(qb::animationUnlessReduced(Motion::settle, true));
    EXPECT_FALSE(qb::animationUnlessReduced(Motion::feedback, true));
    EXPECT_TRUE(qb::animationUnlessReduced(Motion::settle, false));

    // Same timing as settle, so the permission is the difference.
    const auto modeSwitch = qb::animationUnlessReduced(Motion::modeSwitch, true);
    ASSERT_TRUE(modeSwitch);
    EXPECT_TRUE(modeSwitch->runsWithReduceMotion()) << "the page must not drop it either";
    EXPECT_EQ(modeSwitch->cssTiming(), qb::animation(Motion::settle).cssTiming());
    EXPECT_FALSE(qb::animation(Motion::settle).runsWithReduceMotion());
}

} // namespace
