#pragma once

#include "ui/View.h"

#include <string>

namespace qb {

// A section heading in the display face.
struct SectionTitle {
    std::string text;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
