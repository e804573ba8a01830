#pragma once

#include "ui/Geometry.h"

#include <chrono>
#include <vector>

namespace qb {

// One ray of the celebration's burst.
struct SparkRay {
    ui::Point from;
    ui::Point to;
    bool accent = false; // even rays in the accent, odd ones in gold
    double opacity = 0;
    double width = 0;
};

// How long the burst lasts.
inline constexpr std::chrono::milliseconds sparkBurstDuration{1450};

// Progress of the burst after `elapsed`, 0 to 1.
double sparkBurstProgress(std::chrono::steady_clock::duration elapsed);

// The 14 rays at progress `p` in a `size` area: none at 0 and from 1 on; otherwise rays that
// fly outward from 42 to 76 points and shorten as they fade.
std::vector<SparkRay> sparkRays(double p, ui::Size size);

} // namespace qb
