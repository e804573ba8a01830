#pragma once

#include <string>
#include <string_view>

namespace qb::ui {

// The one page the shell serves; everything in its window comes over the WebSocket. It asks at
// once for everything its first screen needs: the style sheet, its scripts (the modules joined
// in one) and the icon sprite. Its <html lang> is `language` (none when empty), as the first screen
// will set it, so that screen's arrival does not restyle the whole page. A `socketKey` that is not
// empty is handed to the page in a meta element, which the page takes into the tab's storage and
// removes: only the answer to an opening address carries it.
std::string pageHtml(std::string_view language, std::string_view socketKey = {});

// The name of the meta element that carries the socket key.
inline constexpr std::string_view socketKeyMetaName = "quillbrook-socket";

} // namespace qb::ui
