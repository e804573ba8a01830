#include "theme/kit/SectionTitle.h"

#include "theme/kit/DisplayText.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Text.h"

namespace qb {

ui::Node SectionTitle::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    return display(ui::Text(text), 22, ui::TextStyle::title2)
        .foregroundColor(uiColor(palette.ink))
        .accessibilityAddTraits(ui::AccessibilityTrait::header);
}

} // namespace qb
