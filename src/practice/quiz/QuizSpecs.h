#pragma once

#include "core/content/J.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

class Content;

// The multiple-choice spec of a lesson: its type, title, sub and the lesson's "quiz" as stored.
J choiceSpec(const J& lesson, const std::string& title, const std::string& sub);

// The sentence-assembly spec of a book's plot.
J plotSpec(const J& book, const std::string& title);

// The subject families whose lessons end in a quiz.
enum class QuizFamily { net, hw, on, on2, on3, on4, sci, tg, pg, sw, fyz, lit };

// Which lesson a quiz screen opens and the prefix its progress key takes: `year` selects the
// year arrays 2 to 4 of the year-taking families (any other year the first), `area` "bio"
// selects biology over chemistry.
struct QuizLookup {
    std::optional<J> lesson;
    std::string prefix;
};
QuizLookup quizLookup(const Content& content, QuizFamily family, std::int64_t year,
                      std::string_view area, std::int64_t id);

} // namespace qb
