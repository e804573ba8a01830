#pragma once

#include "theme/Motion.h"
#include "theme/Rgb.h"
#include "ui/Animation.h"
#include "ui/Color.h"

#include <optional>

namespace qb {

// A theme colour as the page draws it.
inline ui::Color uiColor(Rgb c, double alpha = 1) {
    return ui::Color::rgb(c.hex, alpha);
}

// A shared timing as a page animation.
ui::Animation animation(const MotionTiming& timing);

// The timing, or none with Reduce Motion on.
std::optional<ui::Animation> animationUnlessReduced(const MotionTiming& timing, bool reduceMotion);

} // namespace qb
