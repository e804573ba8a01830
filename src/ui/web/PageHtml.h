#pragma once

#include <string>
#include <string_view>

namespace qb::ui {

// What one answer of the page holds besides what every answer holds.
struct PageContent {
    // Its <html lang> (none when empty): the first screen's, so that the screen's arrival does
    // not restyle the whole page.
    std::string_view language{};
    // Handed to the page in a meta element, which the page takes into the tab's storage and
    // removes. Only the answer to an opening address carries it.
    std::string_view socketKey{};
    // The window's markup as it stands, painted at once, before the page's script has run and
    // its socket has brought the same screen. The window stays inert (a picture of itself)
    // until then. Only the answer to an opening address carries it: the cookie alone, which
    // pages on other ports of the address also receive, must not be enough to read a screen.
    std::string_view firstScreen{};
};

// The one page the shell serves; everything in its window comes over the WebSocket. It asks at
// once for everything its first screen needs: the style sheet, its scripts (the modules joined
// in one) and the icon sprite.
std::string pageHtml(const PageContent& content);

// The name of the meta element that carries the socket key.
inline constexpr std::string_view socketKeyMetaName = "quillbrook-socket";

} // namespace qb::ui
