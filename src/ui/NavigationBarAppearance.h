#pragma once

#include "ui/Font.h"

#include <optional>

namespace qb::ui {

// The title fonts all navigation bars share, like a platform's bar appearance: set once before
// the window is shown. While none is set the bars keep the system font.
struct NavigationBarTitleFonts {
    Font large;       // the large title of a stack's root page
    Font inlineTitle; // the title centred in the bar
};

void setNavigationBarTitleFonts(std::optional<NavigationBarTitleFonts> fonts);
const std::optional<NavigationBarTitleFonts>& navigationBarTitleFonts();

} // namespace qb::ui
