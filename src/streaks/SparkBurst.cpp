/*
 * Computes the celebration's burst as plain geometry: sparkBurstProgress turns elapsed time into a
 * fraction, and sparkRays turns that fraction into line segments to draw.
 */
#include "streaks/SparkBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qb {

double sparkBurstProgress(std::chrono::steady_clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const double total = std::chrono::duration<double>(sparkBurstDuration).count();
    return std::clamp(seconds / total, 0.0, 1.0);
}

std::vector<SparkRay> sparkRays(double p, ui::Size size) {
    std::vector<SparkRay> rays;
    // Written as a negation so that a NaN progress also gives no rays.
    if (!(p > 0 && p < 1))
        return rays;
    const double opacity = 0.85 * (1 - p);
    const ui::Point centre{size.width * 0.5, size.height * 0.36};
    // Halfway, at p = 0.5, a ray runs from 59 to 72.5 points from the centre with opacity 0.425.
    const double inner = 42 + 34 * p;
    const double outer = inner + 18 * (1 - 0.5 * p);
    // An even count keeps the two looks alternating all the way round: ray 13 is odd and lies next
    // to ray 0.
    constexpr int count = 14;
    for (int i = 0; i < count; ++i) {
        const double angle = (-90.0 + i * 360.0 / count) * std::numbers::pi / 180.0;
        const double dx = std::cos(angle);
        const double dy = std::sin(angle);
        const bool even = i % 2 == 0;
        rays.push_back({{centre.x + inner * dx, centre.y + inner * dy},
                        {centre.x + outer * dx, centre.y + outer * dy},
                        even,
                        opacity,
                        even ? 3.5 : 2.0});
    }
    return rays;
}

} // namespace qb
