#pragma once

#include "ui/Modifiers.h"

namespace qb {

// How the exercises' sheets present: resting at half or full height, with a drag indicator.
inline ui::SheetOptions sheetDetents() {
    return ui::SheetOptions{.detents = {ui::SheetDetent::medium, ui::SheetDetent::large},
                            .dragIndicator = true};
}

} // namespace qb
