#pragma once

#include <string>
#include <string_view>

namespace qb::uni {

// The form in which texts are compared regardless of letter case and accents, the same in
// every locale: full Unicode case folding ("Straße" and "STRASSE" meet at "strasse"), then
// canonical decomposition without the nonspacing marks ("Čtyři" gives "ctyri").
std::u32string foldCaseAndDiacritics(std::u32string_view s);

// Appends the folded form of one scalar: a text folds scalar by scalar, so this walks a text
// without building the whole folded copy.
void appendFolded(char32_t c, std::u32string& out);

// Appends the folded scalars of a UTF-8 text; ill-formed bytes fold to U+FFFD.
void appendFoldedUtf8(std::string_view utf8, std::u32string& out);

// General category M: nonspacing, spacing and enclosing marks.
bool isMark(char32_t c);

} // namespace qb::uni
