/*
 * Hands the shared display fonts for large and inline titles to the ui library, or changes nothing
 * without them.
 */
#include "theme/kit/NavigationBarStyle.h"

#include "theme/kit/DisplayText.h"
#include "ui/NavigationBarAppearance.h"

namespace qb {

void styleNavigationBars() {
    if (auto titles = navigationTitleFonts(sharedDisplayFonts()))
        ui::setNavigationBarTitleFonts(
            ui::NavigationBarTitleFonts{std::move(titles->first), std::move(titles->second)});
}

} // namespace qb
