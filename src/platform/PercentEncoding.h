#pragma once

#include <string>
#include <string_view>

namespace qb {

// Percent-encodes every byte outside the unreserved characters of RFC 3986
// (A-Z a-z 0-9 - . _ ~), so the result is safe as any URL component.
std::string percentEncode(std::string_view text);

// Decodes "%XX" sequences; a malformed sequence is kept as it stands. "+" stays "+".
std::string percentDecode(std::string_view text);

} // namespace qb
