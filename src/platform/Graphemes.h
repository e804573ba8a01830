#pragma once

#include <cstddef>
#include <string_view>

namespace qb {

// The first `count` user-perceived characters (extended grapheme clusters) of a UTF-8 text,
// so that a letter with its accents or a composed emoji is never cut apart.
std::string_view firstCharacters(std::string_view utf8, std::size_t count);

} // namespace qb
