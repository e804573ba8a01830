#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The streak summary of the practice home and the statistics: day count, status, freezes,
// the week and the next milestone. The whole card opens the streak hub.
struct StreakCard {
    AppModel* vm = nullptr;
    bool compact = false;
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
