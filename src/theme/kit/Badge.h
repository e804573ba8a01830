#pragma once

#include "theme/PhIcon.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <tuple>

namespace qb {

// The small rounded square with a number, a short text or an icon, in the accent's colours.
struct Badge {
    std::optional<std::string> text = {};
    std::optional<PhIcon> symbol = {}; // wins over `text`
    double size = 34;
    bool filled = false;

    // Kept from the last frame while these and the accent are unchanged.
    auto inputs() const { return std::tie(text, symbol, size, filled); }
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
