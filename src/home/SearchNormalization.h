#pragma once

#include <string>
#include <string_view>

namespace qb {

// The search's form of a text, always equal to normalizeAnswer(text) (lower case, umlauts and
// ß spelt out, diacritics dropped, only letters and digits, single blanks between words).
// Texts made only of characters below U+0180 (English, Czech, German and the other Latin
// alphabets of Western and Central Europe) are folded byte by byte through a table that
// normalizeAnswer itself filled, without decoding to UTF-32; any other text, and any text that
// is not well-formed UTF-8, goes through normalizeAnswer.
std::string normalizeForSearch(std::string_view text);

} // namespace qb
