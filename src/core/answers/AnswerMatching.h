#pragma once

#include <optional>
#include <string>
#include <string_view>

// How every typed answer is compared with the answer the content expects. An expected
// text holds alternatives separated by "|" (empty pieces ignored); each is normalised
// before comparison, so content may write capitals, diacritics and punctuation.
namespace qb {

// Lowercase, German umlauts and ß spelt out, combining diacritics dropped, only letters,
// marks and digits kept, words separated by single blanks. The result is in NFD.
std::string normalizeAnswer(std::optional<std::string_view> text);

// Whether one alternative of `expected` normalises to `input` (already normalised).
bool answerAccepts(std::string_view input, std::optional<std::string_view> expected);

// Whether `input` (already normalised) is only the first words of a longer alternative.
bool answerIncomplete(std::string_view input, std::optional<std::string_view> expected);

// The first alternative as shown to the learner, without a "num:" or "kw:" marker.
std::string displayExpectedAnswer(std::string_view expected);

// Equal apart from whitespace and letter case; both missing counts as equal.
bool netTxtEq(std::optional<std::string_view> a, std::optional<std::string_view> b);

} // namespace qb
