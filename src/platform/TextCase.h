#pragma once

#include <string>
#include <string_view>

namespace qb {

// Full Unicode lower-case mapping, the same in every locale ("ŠKOLA" gives "škola", "Σ" at
// the end of a word gives "ς"). Ill-formed UTF-8 comes back with U+FFFD in its place.
std::string lowercased(std::string_view utf8);

// Full Unicode upper-case mapping, the same in every locale ("škola" gives "ŠKOLA", "ß" gives
// "SS"). Ill-formed UTF-8 comes back with U+FFFD in its place.
std::string uppercased(std::string_view utf8);

} // namespace qb
