#include "review/TypedAnswer.h"

#include "core/answers/AnswerMatching.h"
#include "core/answers/MathAnswer.h"
#include "core/content/Trim.h"

#include <array>

namespace qb {

namespace {

constexpr std::string_view kWordAnswer = "word:";

// A maths answer the checker can read accepts its own text (a word answer its first word).
bool isMathsAnswer(std::string_view expected) {
    const std::string_view trimmed = trimWhitespace(expected);
    if (trimmed.starts_with(kWordAnswer)) {
        return true;
    }
    return mathAnswerOk(expected, expectedAnswerShown(expected));
}

} // namespace

bool typedAnswerRight(std::string_view expected, std::string_view typed) {
    if (trimWhitespace(expected).empty()) {
        return false;
    }
    if (isMathsAnswer(expected)) {
        return mathAnswerOk(expected, typed);
    }
    return answerAccepts(normalizeAnswer(typed), expected);
}

std::string expectedAnswerShown(std::string_view expected) {
    const std::string_view trimmed = trimWhitespace(expected);
    if (trimmed.starts_with(kWordAnswer)) {
        return displayExpectedAnswer(trimmed.substr(kWordAnswer.size()));
    }
    for (std::string_view kind : std::array<std::string_view, 2>{"set:", "pair:"}) {
        if (trimmed.starts_with(kind)) {
            return std::string(trimWhitespace(trimmed.substr(kind.size())));
        }
    }
    // Takes off "num:" (and "kw:") and picks the first alternative.
    return displayExpectedAnswer(expected);
}

bool isAnswered(std::string_view typed) {
    return !trimWhitespace(typed).empty();
}

} // namespace qb
