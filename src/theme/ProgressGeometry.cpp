/*
 * Turns counts and fractions into bar widths and label text, without drawing anything.
 * progressFillWidth sizes the fill of a single bar, while spectrumSegments lays several parts side
 * by side and sizes a fill for each started one. Both raise a small fill to the bar's height.
 */
#include "theme/ProgressGeometry.h"

#include <algorithm>

namespace qb {

std::optional<double> progressFillWidth(double value, double width, double height) {
    // Written as a negation so that NaN also gives no fill.
    if (!(value > 0)) {
        return std::nullopt;
    }
    // On a bar 200 by 8, 0.01 gives 2 and is raised to 8, 0.5 gives 100, and 1.5 counts as 1 and
    // gives 200.
    return std::min(width, std::max(height, width * std::min(value, 1.0)));
}

double progressFraction(long long done, long long total) {
    return total == 0 ? 0.0 : static_cast<double>(done) / static_cast<double>(total);
}

std::string progressCountText(long long done, long long total) {
    return std::to_string(done) + " / " + std::to_string(total);
}

std::vector<SpectrumSegment> spectrumSegments(const std::vector<SpectrumPart>& parts, double width,
                                              double height) {
    std::vector<SpectrumSegment> segments;
    if (parts.empty()) {
        return segments;
    }
    constexpr double gap = 3;
    double sum = 0;
    for (const SpectrumPart& part : parts) {
        sum += static_cast<double>(part.total);
    }
    // Keeps the division below defined when all totals are 0; the segments then have no width.
    sum = std::max(sum, 1.0);
    // A width of 106 with totals 1, 1 and 2 leaves 100 to share: widths 25, 25 and 50 at x 0, 28
    // and 56.
    double shared = std::max(width - gap * static_cast<double>(parts.size() - 1), 0.0);
    double x = 0;
    for (const SpectrumPart& part : parts) {
        SpectrumSegment segment{x, shared * static_cast<double>(part.total) / sum, std::nullopt};
        if (part.done >= 1) {
            double ratio =
                static_cast<double>(part.done) / static_cast<double>(std::max(part.total, 1LL));
            segment.fillWidth = std::max(height, segment.width * ratio);
        }
        x += segment.width + gap;
        segments.push_back(segment);
    }
    return segments;
}

} // namespace qb
