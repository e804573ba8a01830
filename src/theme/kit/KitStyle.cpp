#include "theme/kit/KitStyle.h"

namespace qb {

ui::Animation animation(const MotionTiming& timing) {
    if (timing.curve == MotionTiming::Curve::spring) {
        return ui::Animation::spring(timing.response, timing.dampingFraction, timing.blendDuration);
    }
    return ui::Animation::easeOut(timing.duration);
}

std::optional<ui::Animation> animationUnlessReduced(const MotionTiming& timing, bool reduceMotion) {
    if (reduceMotion) {
        return std::nullopt;
    }
    return animation(timing);
}

} // namespace qb
