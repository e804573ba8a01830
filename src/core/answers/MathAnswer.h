#pragma once

#include "core/answers/MTerm.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether a learner's typed answer to a mathematics problem is right. The expected text
// says what kind of answer it wants by a prefix: "word:" (alternatives separated by "|",
// compared without diacritics), "set:" (values in any order), "pair:" (values in order),
// "num:" or nothing (one value). Values are read exactly and compared with a small tolerance.
namespace qb {

bool mathAnswerOk(std::optional<std::string_view> expected, std::optional<std::string_view> input);

// Equal, or close enough: within 0.0005, or 0.001 when either has a root part. Values with
// π must match exactly.
bool mClose(const MTerm& x, const MTerm& y);

// Lowercase, Czech and German diacritics folded, everything but letters and numbers dropped.
std::string mFold(std::string_view text);

// The items of a list answer: split on ";" when the text holds one, else on ", " (so that
// "1,5" stays one decimal number). None for an empty text or an empty item.
std::optional<std::vector<std::string>> mSplit(std::string_view text);

} // namespace qb
