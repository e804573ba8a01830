#include "core/content/Trim.h"
#include "core/study/StudyBank.h"
#include "platform/TextCase.h"
#include "platform/UniText.h"

#include <algorithm>
#include <array>

namespace qb::StudyBank {

namespace {

// Lesson titles of assignments and projects: their questions are about the assignment.
constexpr std::array<std::string_view, 4> kAssignmentTopics = {
    "zadání:",
    "maturitní zadání",
    "assignment:",
    "exam project",
};

// Prompts that point back into their lesson, its exercise or its files and make no sense in
// an exam of their own. Compared with the lower-cased prompt as plain substrings.
constexpr std::array<std::string_view, 44> kLessonBoundPhrases = {
    "v této lekci",
    "v tomto cvičení",
    "v tomto úkolu",
    "z tohoto zadání",
    "v tomto dopisu",
    "v tomto pohledu",
    "tohoto rozvržení",
    "tohoto výkresu",
    "školní pozadí",
    "školní doostření",
    "školní pruh",
    "školní sekvence",
    "školní prolínačka",
    "školní značka",
    "školní kompozice",
    "školní dokument",
    "školní tabulka",
    "školní dopis",
    "školní okraje",
    "školní bat",
    "školní výkres",
    "školní minimální",
    "školní zesvětlení",
    "školní full hd",
    "školní odevzdání",
    "školní program",
    "web.txt",
    "slozky.bat",
    "frmzaci",
    "ve cvičení",
    "jak se má stránka jmenovat",
    "jaké jsou dvě hodnoty zásad",
    "co patří pod sloupec známek",
    "jaké krytí má",
    "jak dlouhý je náběh",
    "jak je rozložený text",
    "co se odevzdává",
    "co leží ve složce export",
    "in this lesson",
    "in this exercise",
    "in this task",
    "in this assignment",
    "in this letter",
    "in this view",
};

// Answers placed on the drawing grid rather than typed.
constexpr std::array<std::string_view, 6> kDrawingAnswers = {
    "draw:", "square:", "mid:", "right:", "para:", "points:",
};

constexpr std::size_t kShortestPrompt = 8;

template <std::size_t N>
bool containsAny(std::string_view text, const std::array<std::string_view, N>& phrases) {
    return std::any_of(phrases.begin(), phrases.end(), [text](std::string_view phrase) {
        return text.find(phrase) != std::string_view::npos;
    });
}

} // namespace

bool isExamTopic(std::string_view topic) {
    return !containsAny(lowercased(trimWhitespace(topic)), kAssignmentTopics);
}

bool isStandalonePrompt(std::string_view trimmedPrompt) {
    const std::string lowered = lowercased(trimmedPrompt);
    // Characters as a reader counts them: "čtyři" is five, however it is encoded.
    if (UniText::fromUtf8(lowered).size() < kShortestPrompt) {
        return false;
    }
    return !containsAny(lowered, kLessonBoundPhrases);
}

bool isTypeableAnswer(std::string_view trimmedAnswer) {
    return std::none_of(
        kDrawingAnswers.begin(), kDrawingAnswers.end(),
        [trimmedAnswer](std::string_view prefix) { return trimmedAnswer.starts_with(prefix); });
}

} // namespace qb::StudyBank
