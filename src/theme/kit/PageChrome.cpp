/*
 * Sets the navigation chrome of a detail page: an inline title, a hidden tab bar, and a subtitle
 * through navSubtitle, which returns the view unchanged for a missing or empty text.
 */
#include "theme/kit/PageChrome.h"

namespace qb {

ui::Node navSubtitle(ui::Node view, const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        return view;
    }
    return std::move(view).navigationSubtitle(*text);
}

ui::Node detailScreen(ui::Node view, std::string title,
                      const std::optional<std::string>& subtitle) {
    ui::Node titled = std::move(view).navigationTitle(std::move(title)).navigationTitleInline(true);
    return navSubtitle(std::move(titled), subtitle).tabBarHidden(true);
}

} // namespace qb
