/*
 * Wraps shared styling for the review pages: a title and optional subtitle set on a page node, and
 * a heading whose capitals come from styling, not from changed text.
 */
#include "review/ReviewChrome.h"

#include "theme/kit/PageChrome.h"
#include "ui/Text.h"

namespace qb {

ui::Node reviewScreen(ui::Node page, std::string title,
                      const std::optional<std::string>& subtitle) {
    return navSubtitle(std::move(page).navigationTitle(std::move(title)), subtitle);
}

ui::Node kickerText(std::string text) {
    return ui::Text(std::move(text))
        .font(ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::semibold))
        .tracking(1.2)
        .textCase(ui::TextCase::uppercase);
}

} // namespace qb
