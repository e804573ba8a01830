/*
 * Builds a badge's view from its fields and the accent in the environment. badgeLook decides what
 * to show and in which colours; body turns that into an icon or a text on a rounded square,
 * scaling icon, text and corner radius from size.
 */
#include "theme/kit/Badge.h"

#include "theme/BadgeLook.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

ui::Node Badge::body(ui::ViewContext& context) const {
    BadgeLook look = badgeLook(BadgeInputs{.text = text, .symbol = symbol, .filled = filled},
                               context.env<AccentKey>());
    ui::Node content;
    // The icon wins if the look has both; with neither, content stays a default Node.
    if (look.icon) {
        // At the default size of 34 the icon gets 16.32, the text 17 and the corner radius 10.2.
        content = PhIconView{*look.icon, size * 0.48};
    } else if (look.text) {
        content = display(ui::Text(*look.text), size * 0.5, ui::TextStyle::title3)
                      .lineLimit(1)
                      .minimumScaleFactor(0.6);
    }
    return ui::Node(std::move(content))
        .foregroundColor(uiColor(look.content))
        .frame(size, size)
        .background(ui::RoundedRectangle(size * 0.3).fill(uiColor(look.fill)));
}

} // namespace qb
