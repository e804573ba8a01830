/*
 * Computes luminance, contrast and blends of 24-bit colours. luminance undoes the sRGB curve
 * channel by channel before weighting, and contrastRatio accepts two such results in either order.
 * mix blends the stored channel values directly, without that step.
 */
#include "theme/Rgb.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

double linear(int channel) {
    double c = channel / 255.0;
    // Channels 0 to 10 fall on the straight part, as 10 / 255 is about 0.0392.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int blendChannel(int a, int b, double t) {
    double v = std::round(a + t * (b - a));
    // Extrapolation may leave the channel range; a channel never borrows from its neighbour.
    if (!(v >= 0)) {
        // Also taken for NaN, which an infinite t gives where both channels are equal.
        return 0;
    }
    return static_cast<int>(std::min(v, 255.0));
}

} // namespace

double luminance(Rgb c) {
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrastRatio(double l1, double l2) {
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

Rgb mix(Rgb a, Rgb b, double t) {
    // A NaN t gives a; passed on, it would turn every channel to 0.
    if (std::isnan(t)) {
        t = 0;
    }
    return rgbOf(blendChannel(a.red(), b.red(), t), blendChannel(a.green(), b.green(), t),
                 blendChannel(a.blue(), b.blue(), t));
}

} // namespace qb
