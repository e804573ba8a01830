#include "theme/kit/PhIconView.h"

#include "ui/Image.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

ui::Node PhIconView::body(ui::ViewContext&) const {
    // In a stack of its own, so a larger frame around it centres the glyph instead of
    // stretching its box.
    return ui::ZStack({}, ui::Icon(std::string(rawValue(icon))).frame(size, size));
}

ui::Node PhLabel::body(ui::ViewContext&) const {
    return ui::HStack({.spacing = 6}, PhIconView{icon, size}, ui::Text(title));
}

} // namespace qb
