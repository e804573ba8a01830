#pragma once

namespace qb::ui {

// The one page the shell serves; everything on it comes over the WebSocket.
const char* pageHtml();

} // namespace qb::ui
