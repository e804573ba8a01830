#pragma once

#include "ui/View.h"

#include <chrono>

namespace qb {

class AppModel;

// The streak overview sheet: the streak on a glowing header, the week, best streak, freezes,
// the next milestone, how freezes work, the way to the leaderboard and a close button.
struct StreakHubView {
    AppModel* vm = nullptr;
    ui::Node body(ui::ViewContext& context) const;
};

// How long after the hub starts to close the leaderboard opens.
inline constexpr std::chrono::milliseconds hubLeaderboardDelay{150};

} // namespace qb
