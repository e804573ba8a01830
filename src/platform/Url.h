#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qb {

// An absolute URL split into its parts. Query and fragment stay percent-encoded.
struct UrlParts {
    std::string scheme; // lower case
    std::string host;   // lower case; IPv6 addresses keep their brackets
    int port = 0;       // the scheme's default when none is written; 0 when it has none
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    // "scheme://host:port": what decides whether two addresses reach the same server.
    std::string origin() const;
};

// Any scheme is accepted; nothing is fetched. Nothing for text that is not an absolute URL.
std::optional<UrlParts> parseUrl(std::string_view text);

// 127.0.0.1, ::1 and localhost.
bool isLoopbackHost(std::string_view host);

} // namespace qb
