#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The flame pill with the current streak in the home header; opens the streak hub.
struct StreakHeaderPill {
    AppModel* vm = nullptr;
    ui::Node body(ui::ViewContext& context) const;
};

// The pill for a screen that places it.
ui::Node streakPill(AppModel& vm);

} // namespace qb
