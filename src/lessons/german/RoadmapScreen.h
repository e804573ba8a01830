#pragma once

#include "ui/View.h"

#include <cstdint>

namespace qb {

class AppModel;

// The German course book: one numbered row per unit; done units marked, the next unit to
// study emphasised, units the content has not opened yet locked (not links).
struct RoadmapScreen {
    AppModel* vm;

    ui::Node body(ui::ViewContext& context) const;
};

// The exercises (word sets) of one unit and, for a unit that has one, its vocabulary trainer.
// Empty when the content has no such unit.
struct UnitMapScreen {
    AppModel* vm;
    std::int64_t unitId = 0;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
