#include "app/root/RootTheme.h"

#include "theme/Palette.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Environment.h"

namespace qb {

ui::Node themed(ui::Node content, ColorMode mode) {
    const Palette palette = themePalette(mode);
    const auto scheme = mode == ColorMode::light ? ui::ColorScheme::light : ui::ColorScheme::dark;
    return std::move(content)
        .environment<PaletteKey>(palette)
        .environment<AccentKey>(palette.accent)
        .tint(uiColor(palette.accent.text))
        // The bars and everything else that takes the page's colours.
        .foregroundColor(uiColor(palette.ink))
        .background(uiColor(palette.paper))
        .preferredColorScheme(scheme);
}

} // namespace qb
