#pragma once

#include <string_view>

namespace qb {

// Whether two texts are the same to a reader: equal up to canonical equivalence, so a
// precomposed "é" equals "e" followed by a combining acute accent. Nothing else is folded.
bool sameText(std::string_view a, std::string_view b);

} // namespace qb
