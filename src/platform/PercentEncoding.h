#pragma once

#include <string>
#include <string_view>

namespace qb {

// Percent-encodes every byte outside the unreserved characters of RFC 3986
// (A-Z a-z 0-9 - . _ ~), so the result is safe as any URL component. With `maxBytes`, the
// text is cut before the first UTF-8 character whose escapes would not fit whole, so the
// result never ends inside an escape or a character.
std::string percentEncode(std::string_view text, size_t maxBytes = std::string_view::npos);

// Decodes "%XX" sequences; a malformed sequence is kept as it stands. "+" stays "+".
std::string percentDecode(std::string_view text);

} // namespace qb
