/*
 * Turns the theme's motion timings into ui animations, with Reduce Motion taken into account.
 */
#include "theme/kit/KitStyle.h"

namespace qb {

ui::Animation animation(const MotionTiming& timing) {
    // A spring ignores `duration`, and any other curve uses nothing else.
    const ui::Animation animation =
        timing.curve == MotionTiming::Curve::spring
            ? ui::Animation::spring(timing.response, timing.dampingFraction, timing.blendDuration)
            : ui::Animation::easeOut(timing.duration);
    return timing.evenWithReduceMotion ? animation.evenWithReduceMotion() : animation;
}

std::optional<ui::Animation> animationUnlessReduced(const MotionTiming& timing, bool reduceMotion) {
    // A timing marked evenWithReduceMotion is still returned when the setting is on.
    if (reduceMotion && !timing.evenWithReduceMotion) {
        return std::nullopt;
    }
    return animation(timing);
}

} // namespace qb
