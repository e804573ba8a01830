#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The full leaderboard sheet: hero with the live or practice status, refresh and close, the
// learner's rank and name with the nickname editor, sort chips, the podium, every row, how
// XP is counted and, off line, that the rivals are practice ones.
struct LeaderboardModalView {
    AppModel* vm = nullptr;
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
