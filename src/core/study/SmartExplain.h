#pragma once

#include "core/content/Content.h"
#include "core/study/SmartExplanation.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

// Explains a wrong answer from the study material without any network service: the slide or
// study note that shares the most words with the question and its right answer, with its
// best two lines.
namespace qb::SmartExplain {

using Tokens = std::unordered_set<std::string, TextHash, std::equal_to<>>;

// The words of a text, folded (no letter case, no accents, the same in every locale): runs of
// letters, marks and digits of at least two characters that are not stop words.
// "Žlutý kůň, 2x a pes!" gives zluty, kun, 2x and pes.
Tokens tokenize(std::string_view text);

// How well a text matches the query's words: 3 for each query word longer than four
// characters that the text has, 2 for a shorter one, and 1 for a longer one whose first five
// characters begin a word of the text.
int scoreOverlap(const Tokens& query, std::string_view text);

// Czech (without diacritics) and English words too common to say anything: "je", "the" ...
const Tokens& stopWords();

// The explanation of a question from the slides (first) and notes that match it best; ties
// keep the earliest entry. With no match at all the first slide stands in.
SmartExplanation explain(std::string_view prompt, std::string_view correctText,
                         std::optional<std::string_view> explicitExpl, const JList& slides,
                         const JList& notes);

} // namespace qb::SmartExplain
