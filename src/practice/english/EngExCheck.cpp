#include "practice/english/EngExCheck.h"

#include "core/answers/AnswerMatching.h"

namespace qb {

namespace {

std::vector<std::string> splitOn(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t at = text.find(separator, from);
        const std::size_t to = at == std::string_view::npos ? text.size() : at;
        if (to > from)
            out.emplace_back(text.substr(from, to - from));
        if (at == std::string_view::npos)
            break;
        from = at + 1;
    }
    return out;
}

bool picksRight(const std::vector<J>& questions, const std::vector<std::int64_t>& picks) {
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (i >= picks.size() || picks[i] != questions[i].integer("correct", 0))
            return false;
    }
    return true;
}

} // namespace

UnitQuestion UnitQuestion::read(const J& question) {
    return {question.str("prompt"), question.strs("options"), question.integer("correct", 0),
            question.str("expl")};
}

std::int64_t essayWordCount(std::string_view text) {
    return static_cast<std::int64_t>(splitOn(normalizeAnswer(text), ' ').size());
}

bool writingOk(const J& writing, std::string_view essay) {
    if (essayWordCount(essay) < writing.integer("minWords", 20))
        return false;
    const std::string padded = " " + normalizeAnswer(essay) + " ";
    for (const std::string& key : splitOn(writing.str("keys"), '|')) {
        const std::string norm = normalizeAnswer(key);
        if (norm.empty() || padded.find(" " + norm + " ") == std::string::npos)
            return false;
    }
    return true;
}

bool gapAccepted(const J& item, std::string_view typed) {
    // Accepted answers are one text with "|" between them, or a list of texts.
    std::string expected;
    for (const std::string& answer : item.answerList())
        expected += (expected.empty() ? "" : "|") + answer;
    return answerAccepts(normalizeAnswer(typed), expected);
}

UnitVerdict checkUnit(const J& lesson, const UnitAnswers& answers) {
    if (lesson.strOrNull("listening") && !answers.played)
        return UnitVerdict::listenFirst;
    bool othersRight = picksRight(lesson.arr("readQuiz"), answers.readPicks) &&
                       picksRight(lesson.arr("listenQuiz"), answers.listenPicks) &&
                       picksRight(lesson.arr("quiz"), answers.quizPicks);
    const std::vector<J> gaps = lesson.arr("gaps");
    for (std::size_t i = 0; i < gaps.size() && othersRight; ++i)
        othersRight = i < answers.gaps.size() && gapAccepted(gaps[i], answers.gaps[i]);
    const std::optional<J> writing = lesson.obj("writing");
    const bool writeRight = !writing || writingOk(*writing, answers.essay);
    if (othersRight && writeRight)
        return UnitVerdict::allRight;
    if (writing && othersRight)
        return UnitVerdict::writingShort;
    return UnitVerdict::retry;
}

} // namespace qb
