#pragma once

#include "theme/PhIcon.h"
#include "ui/View.h"

#include <string>

namespace qb {

// An icon of the vocabulary drawn as a template in the current foreground colour, fitted
// into a square of `size` points.
struct PhIconView {
    PhIcon icon;
    double size = 20;

    ui::Node body(ui::ViewContext& context) const;
};

// An icon with a title beside it.
struct PhLabel {
    std::string title;
    PhIcon icon;
    double size = 20;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
