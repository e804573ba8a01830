#pragma once

#include "theme/PhIcon.h"
#include "ui/View.h"

#include <string>
#include <tuple>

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

    // Kept from the last frame while these are unchanged.
    auto inputs() const { return std::tie(title, icon, size); }
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
