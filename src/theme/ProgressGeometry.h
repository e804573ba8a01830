#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qb {

// The width of a progress bar's fill on a bar `width` wide and `height` high: nothing for a
// value of 0 or below; at most the whole bar, even where the bar was squeezed narrower than it
// is high; otherwise never narrower than the bar is high, so a small fraction still shows a
// round dot.
std::optional<double> progressFillWidth(double value, double width, double height);

// done / total, or 0 when there is no total.
double progressFraction(long long done, long long total);

// "3 / 10".
std::string progressCountText(long long done, long long total);

struct SpectrumPart {
    long long done = 0;
    long long total = 0;
};

// One capsule of the spectrum bar, relative to the bar's leading edge.
struct SpectrumSegment {
    double x = 0;
    double width = 0;
    std::optional<double> fillWidth; // only for a started part; not clipped to the segment

    friend bool operator==(const SpectrumSegment&, const SpectrumSegment&) = default;
};

// The segments of a bar `width` wide: 3 points apart, sharing the rest of the width in
// proportion to their totals.
std::vector<SpectrumSegment> spectrumSegments(const std::vector<SpectrumPart>& parts, double width,
                                              double height);

} // namespace qb
