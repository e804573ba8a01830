#pragma once

#include "ui/Node.h"

#include <vector>

namespace qb {

// Children placed like words in a paragraph: left to right in rows that wrap when the next
// child would not fit, each centred vertically in its row (see `arrange`).
struct FlowLayout {
    double spacing = 8;

    ui::Node operator()(std::vector<ui::Node> children) const;
};

} // namespace qb
