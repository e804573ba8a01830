#pragma once

#include "theme/Rgb.h"
#include "ui/View.h"

#include <optional>

namespace qb {

// A capsule bar: the track, and from the leading edge a fill of `value` (0 to 1) of its width.
struct ProgressBar {
    double value = 0;
    double height = 8;
    std::optional<ui::Color> fill = {};  // the accent's solid when absent
    std::optional<ui::Color> track = {}; // the palette's sunken when absent

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
