#pragma once

#include "ui/Node.h"

#include <cstddef>

namespace qb::bench {

// The nodes a built frame holds, the views of backgrounds and overlays included; empty nodes
// (which the page does not show) are not counted.
inline std::size_t countNodes(const ui::Node& node) {
    std::size_t n = node.kind() == ui::NodeKind::empty ? 0 : 1;
    for (auto const& child : node.children())
        n += countNodes(child);
    for (auto const& m : node.modifiers()) {
        if (auto const* b = std::get_if<ui::modifier::Background>(&m))
            n += countNodes(*b->view);
        else if (auto const* o = std::get_if<ui::modifier::Overlay>(&m))
            n += countNodes(*o->view);
    }
    return n;
}

} // namespace qb::bench
