#pragma once

#include "ui/View.h"

#include <chrono>

namespace qb {

// The celebration burst: 32 paper pieces fly out from near the top centre, fall and fade.
// Nothing is drawn before `startDate` or after `duration` seconds.
struct ConfettiBurst {
    std::chrono::steady_clock::time_point startDate;
    double duration = 2;

    // How often the pieces get their next place; the page moves them there in a straight
    // line meanwhile, so the flight stays smooth between updates.
    static constexpr double step = 1.0 / 30;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
