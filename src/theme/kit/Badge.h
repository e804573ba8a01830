#pragma once

#include "theme/PhIcon.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace qb {

// The small rounded square with a number, a short text or an icon, in the accent's colours.
struct Badge {
    std::optional<std::string> text;
    std::optional<PhIcon> symbol; // wins over `text`
    double size = 34;
    bool filled = false;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
