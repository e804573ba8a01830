#pragma once

#include <string>
#include <string_view>

namespace qb::uni {

// The form in which texts are compared regardless of letter case and accents, the same in
// every locale: full Unicode case folding ("Straße" and "STRASSE" meet at "strasse"), then
// canonical decomposition without the nonspacing marks ("Čtyři" gives "ctyri").
std::u32string foldCaseAndDiacritics(std::u32string_view s);

// General category M: nonspacing, spacing and enclosing marks.
bool isMark(char32_t c);

} // namespace qb::uni
