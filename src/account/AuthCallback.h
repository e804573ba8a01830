#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qb {

inline constexpr const char* authCallbackUrl = "quillbrook://auth-callback";

// True for "quillbrook://auth-callback" with any query or fragment: the scheme exactly as
// written, the host "auth-callback". Every other URL of the scheme is ignored.
bool isAuthCallbackUrl(std::string_view url);

// The parameters of a callback URL: its query items that have a value (a repeated name keeps
// the last), then the fragment's items whose names the query did not already give (the first
// one wins). Names and values are percent-decoded. Empty for a URL that does not parse.
std::map<std::string, std::string> extractAuthParams(std::string_view url);

} // namespace qb
