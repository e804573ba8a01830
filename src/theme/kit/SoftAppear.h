#pragma once

#include "ui/View.h"

namespace qb {

// Content that fades in while rising 8 points when it appears; at once with Reduce Motion on.
struct SoftAppear {
    ui::Node inner;

    ui::Node body(ui::ViewContext& context) const;
};

ui::Node softAppear(ui::Node view);

} // namespace qb
