#pragma once

#include <string>
#include <string_view>

namespace qb {

// Base64 with the URL-safe alphabet ("-" and "_") and no "=" padding.
std::string base64UrlEncode(std::string_view bytes);

} // namespace qb
