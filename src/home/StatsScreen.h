#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The root of the progress tab: overall figures, a spectrum of the open subjects, the streak
// and leaderboard cards and the active subjects ranked by their done share.
struct StatsScreen {
    AppModel* vm;
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
