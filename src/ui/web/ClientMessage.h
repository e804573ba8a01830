#pragma once

#include "ui/PageEvent.h"

#include <optional>
#include <string_view>

namespace qb::ui {

// One message from the page: an event for the window, or a request for the whole page again
// (after the page lost track of an element).
struct ClientMessage {
    enum class Kind : std::uint8_t { event, resync };
    Kind kind = Kind::event;
    PageEvent event;
};

// Reads a message; anything malformed, unknown or out of range gives nothing.
std::optional<ClientMessage> parseClientMessage(std::string_view text);

} // namespace qb::ui
