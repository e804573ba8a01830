#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qb::ui {

// The rules that keep the local server to the one browser window that opened it.

// A Host header the server answers: exactly the loopback address it serves on, with its port.
// Anything else (a rebound DNS name pointing at loopback, another loopback name) is refused.
bool isAllowedHost(std::string_view host, std::string_view address, std::uint16_t port);

// A WebSocket Origin is accepted only when it is the page's own: http:// and the Host.
bool isAllowedOrigin(std::string_view origin, std::string_view host);

// The value of cookie `name` in a Cookie header.
std::optional<std::string_view> cookieValue(std::string_view header, std::string_view name);

// The cookie that carries the secret after the opening URL: HttpOnly, SameSite=Strict. Its name
// includes the port, so two running copies do not overwrite each other's.
std::string cookieName(std::uint16_t port);
std::string sessionCookie(std::uint16_t port, std::string_view secret);

// The secret in a request target "/?key=...", when that is the target.
std::optional<std::string_view> openingKey(std::string_view target);

// The socket key: a second secret, for the WebSocket alone. The opening address's answer hands
// it to the page in the page itself (no address and no request ever carries it); the page keeps
// it in its tab's storage, which a page on another port of the same address cannot read
// although it gets the cookie, and offers it as the WebSocket subprotocol "quillbrook.KEY".
std::string socketProtocol(std::string_view key);
// True when a Sec-WebSocket-Protocol header offers the protocol of `key`.
bool offersSocketKey(std::string_view header, std::string_view key);

// Scripts, styles, fonts and images only from the page's own origin; inline style attributes
// are allowed (the views' layout lives in them), inline scripts never.
const char* contentSecurityPolicy();

} // namespace qb::ui
