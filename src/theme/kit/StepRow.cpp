#include "theme/kit/StepRow.h"

#include "theme/BadgeLook.h"
#include "theme/kit/Badge.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

ui::Node StepRow::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    BadgeInputs badge = stepRowBadge(index, done, current, locked, symbol);
    return ui::HStack(
               {.spacing = 14},
               Badge{.text = badge.text, .symbol = badge.symbol, .filled = badge.filled},
               ui::Text(title)
                   .font(ui::Font::system(ui::TextStyle::body)
                             .weight(current ? ui::FontWeight::semibold : ui::FontWeight::regular))
                   .foregroundColor(uiColor(locked ? palette.ink3 : palette.ink)),
               ui::Spacer())
        .padding(ui::Edges::vertical, 2);
}

ui::Node StepRows::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    return ui::Node(inner)
        .listRowBackground(uiColor(palette.surface))
        .listRowSeparatorTint(uiColor(palette.line));
}

ui::Node stepRows(ui::Node section) {
    return StepRows{std::move(section)};
}

} // namespace qb
