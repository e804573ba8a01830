#pragma once

#include <cstddef>
#include <string_view>

namespace qb {

// Speech and captions count positions in UTF-16 code units; the program holds UTF-8. A scalar
// beyond U+FFFF counts two units, and ill-formed UTF-8 one per U+FFFD it reads as
// (platform/Utf8.h), as in the text the page receives.

// The length of a UTF-8 text in UTF-16 code units.
std::size_t utf16Length(std::string_view utf8);

// The byte offset in a UTF-8 text where its first `units` UTF-16 code units end. A count that
// ends between the two units of one scalar stops before that scalar; a count beyond the text
// gives its size.
std::size_t utf8OffsetOfUtf16(std::string_view utf8, std::size_t units);

} // namespace qb
