/*
 * Passes its children and spacing to the ui library's flow container.
 */
#include "theme/kit/FlowLayout.h"

#include "ui/Layout.h"

namespace qb {

ui::Node FlowLayout::operator()(std::vector<ui::Node> children) const {
    return ui::Flow(spacing, std::move(children));
}

} // namespace qb
