#include "ui/web/ShellSecurity.h"

#include "ui/web/SessionSecret.h"

namespace qb::ui {

bool isAllowedHost(std::string_view host, std::string_view address, std::uint16_t port) {
    return !address.empty() && host == std::string(address) + ":" + std::to_string(port);
}

bool isAllowedOrigin(std::string_view origin, std::string_view host) {
    constexpr std::string_view scheme = "http://";
    return origin.size() == scheme.size() + host.size() &&
           origin.substr(0, scheme.size()) == scheme && origin.substr(scheme.size()) == host;
}

std::optional<std::string_view> cookieValue(std::string_view header, std::string_view name) {
    size_t at = 0;
    while (at < header.size()) {
        size_t end = header.find(';', at);
        if (end == std::string_view::npos)
            end = header.size();
        std::string_view pair = header.substr(at, end - at);
        while (!pair.empty() && pair.front() == ' ')
            pair.remove_prefix(1);
        size_t const eq = pair.find('=');
        if (eq != std::string_view::npos && pair.substr(0, eq) == name)
            return pair.substr(eq + 1);
        at = end + 1;
    }
    return std::nullopt;
}

std::string cookieName(std::uint16_t port) {
    return "quillbrook_" + std::to_string(port);
}

std::string sessionCookie(std::uint16_t port, std::string_view secret) {
    return cookieName(port) + "=" + std::string(secret) + "; Path=/; HttpOnly; SameSite=Strict";
}

std::optional<std::string_view> openingKey(std::string_view target) {
    constexpr std::string_view prefix = "/?key=";
    if (target.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    std::string_view key = target.substr(prefix.size());
    if (key.find_first_of("&#") != std::string_view::npos)
        return std::nullopt;
    return key;
}

std::string socketProtocol(std::string_view key) {
    return "quillbrook." + std::string(key);
}

bool offersSocketKey(std::string_view header, std::string_view key) {
    constexpr std::string_view prefix = "quillbrook.";
    bool offered = false;
    while (!header.empty()) {
        size_t const comma = header.find(',');
        std::string_view item = header.substr(0, comma);
        header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t'))
            item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
            item.remove_suffix(1);
        if (item.substr(0, prefix.size()) == prefix &&
            secretsEqual(item.substr(prefix.size()), key))
            offered = true;
    }
    return offered;
}

const char* contentSecurityPolicy() {
    return "default-src 'none'; script-src 'self'; style-src 'self'; style-src-attr "
           "'unsafe-inline'; "
           "img-src 'self' data:; font-src 'self'; connect-src 'self'; media-src 'self' blob:; "
           "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

} // namespace qb::ui
