#pragma once

#include "ui/View.h"

namespace qb {

// The rounded card surface: `surface` fill with a 1-point `line` border inside its edge.
struct Surface {
    double radius = 0;
    ui::Node inner;

    ui::Node body(ui::ViewContext& context) const;
};

ui::Node softSurface(ui::Node view, double cornerRadius);

// The page background: the palette's `paper` behind the whole content.
struct Paper {
    ui::Node inner;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
