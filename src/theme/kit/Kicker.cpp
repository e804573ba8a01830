/*
 * Sets the text style of small headings by chaining font, tracking and case on the node.
 */
#include "theme/kit/Kicker.h"

namespace qb {

ui::Node kicker(ui::Node view) {
    return std::move(view)
        .font(ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::semibold))
        .tracking(1.2)
        .textCase(ui::TextCase::uppercase);
}

} // namespace qb
