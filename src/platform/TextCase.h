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

// The text folded for comparing without case and accents: accents and other non-spacing marks
// removed from the canonical decomposition, then full case folding ("Příliš" gives "prilis",
// "ß" gives "ss"), recomposed. Ill-formed UTF-8 comes back with U+FFFD in its place.
std::string foldedCaseAndDiacritics(std::string_view utf8);

} // namespace qb
