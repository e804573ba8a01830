#pragma once

#include "ui/Color.h"
#include "ui/View.h"

#include <chrono>
#include <cstdint>

namespace qb {

class AppModel;

// The streak sheet's content: the celebration or the hub, by `vm.streakModal`, cross-faded
// when it switches.
struct StreakModalView {
    AppModel* vm = nullptr;
    ui::Node body(ui::ViewContext& context) const;
};

// The celebration of the day's first activity: the burst, the flame springing in, the day
// count rolling from the old streak to the new, the week and the next milestone.
struct StreakIgnitedView {
    AppModel* vm = nullptr;
    std::int64_t previous = 0;
    std::int64_t current = 0;
    bool earnedFreeze = false;
    ui::Node body(ui::ViewContext& context) const;
};

// Fourteen rays flying out behind the flame for 1.45 s after `startDate`; nothing after.
struct StreakSparkBurst {
    std::chrono::steady_clock::time_point startDate;
    ui::Color accentColor;
    ui::Node body(ui::ViewContext& context) const;
};

// When the day count starts rolling after the celebration appears.
inline constexpr std::chrono::milliseconds streakCountRollDelay{340};

} // namespace qb
