#include "ui/NavigationBarAppearance.h"

namespace qb::ui {

namespace {

std::optional<NavigationBarTitleFonts>& sharedTitleFonts() {
    static std::optional<NavigationBarTitleFonts> fonts;
    return fonts;
}

} // namespace

void setNavigationBarTitleFonts(std::optional<NavigationBarTitleFonts> fonts) {
    sharedTitleFonts() = std::move(fonts);
}

const std::optional<NavigationBarTitleFonts>& navigationBarTitleFonts() {
    return sharedTitleFonts();
}

} // namespace qb::ui
