#pragma once

#include <string>
#include <string_view>

// Typed answers of review questions. They come from the lessons' mathematics problems, so the
// expected text is a maths answer ("num:36", "pair:4; 3", "set:2; 3", "word:parabola|parabolu"
// or a bare value) and the maths checker judges them, as the maths practice does.
namespace qb {

// Whether the typed text answers the question. An expected text the maths checker cannot read
// at all is compared as a plain answer with alternatives separated by "|". An empty expected
// text accepts nothing.
bool typedAnswerRight(std::string_view expected, std::string_view typed);

// The expected answer as the learner reads it: without its kind ("num:", "word:", "set:",
// "pair:"), a word answer by its first alternative.
std::string expectedAnswerShown(std::string_view expected);

// Whether a typed text counts as an answer: anything but white space.
bool isAnswered(std::string_view typed);

} // namespace qb
