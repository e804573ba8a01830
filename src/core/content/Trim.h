#pragma once

#include <string_view>

namespace qb {

// The text without white space and line breaks at either end: ASCII white space and every
// other Unicode White_Space character (no-break space, line and paragraph separators, ...).
std::string_view trimWhitespace(std::string_view text);

} // namespace qb
