#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The leaderboard summary of the home and progress tabs: rank, XP, league and the top rows.
// The whole card opens the leaderboard sheet.
struct LeaderboardCard {
    AppModel* vm = nullptr;
    bool compact = false;
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
