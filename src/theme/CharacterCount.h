#pragma once

#include <cstddef>
#include <string_view>

namespace qb {

// The number of characters a reader sees in UTF-8 text (extended grapheme clusters): a
// letter with its accent counts once however it is encoded.
std::size_t characterCount(std::string_view utf8);

} // namespace qb
