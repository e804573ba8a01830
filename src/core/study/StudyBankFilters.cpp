#include "core/answers/GridDrawing.h"
#include "core/content/Trim.h"
#include "core/study/StudyBank.h"
#include "platform/TextCase.h"
#include "platform/UniText.h"
#include "platform/Utf8.h"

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
// an exam of their own. Compared with the lower-cased prompt as plain substrings. Most begin
// with "školní" or "in this": those are looked for only in a prompt that holds those words.
constexpr std::string_view kSchoolWord = "školní";
constexpr std::array<std::string_view, 18> kSchoolPhrases = {
    "školní pozadí",     "školní doostření", "školní pruh",       "školní sekvence",
    "školní prolínačka", "školní značka",    "školní kompozice",  "školní dokument",
    "školní tabulka",    "školní dopis",     "školní okraje",     "školní bat",
    "školní výkres",     "školní minimální", "školní zesvětlení", "školní full hd",
    "školní odevzdání",  "školní program",
};
constexpr std::string_view kInThisWords = "in this";
constexpr std::array<std::string_view, 6> kInThisPhrases = {
    "in this lesson",     "in this exercise", "in this task",
    "in this assignment", "in this letter",   "in this view",
};
constexpr std::array<std::string_view, 20> kOtherPhrases = {
    "v této lekci",
    "v tomto cvičení",
    "v tomto úkolu",
    "z tohoto zadání",
    "v tomto dopisu",
    "v tomto pohledu",
    "tohoto rozvržení",
    "tohoto výkresu",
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
};
static_assert(kSchoolPhrases.size() + kInThisPhrases.size() + kOtherPhrases.size() == 44);

// A free drawing, which no typed answer can give; the grid specs are isDrawingAnswer()'s.
constexpr std::string_view kFreeDrawing = "draw:";

constexpr std::size_t kShortestPrompt = 8;

// The number of characters (grapheme clusters) of a UTF-8 text. Below U+0300 every scalar is
// a character of its own but a line feed after a carriage return, so such texts (all Czech
// and English prompts) are counted by their scalars; any other text (U+FFFD for ill-formed
// bytes included) by the break rules.
std::size_t promptCharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    char32_t previous = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Scalar scalar = utf8ScalarAt(utf8, at);
        if (scalar.value >= 0x300) {
            return UniText::fromUtf8(utf8).size();
        }
        if (!(previous == U'\r' && scalar.value == U'\n')) {
            ++count;
        }
        previous = scalar.value;
        at += scalar.length;
    }
    return count;
}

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
    if (promptCharacterCount(lowered) < kShortestPrompt) {
        return false;
    }
    if (lowered.find(kSchoolWord) != std::string::npos && containsAny(lowered, kSchoolPhrases)) {
        return false;
    }
    if (lowered.find(kInThisWords) != std::string::npos && containsAny(lowered, kInThisPhrases)) {
        return false;
    }
    return !containsAny(lowered, kOtherPhrases);
}

bool isTypeableAnswer(std::string_view trimmedAnswer) {
    return !trimmedAnswer.starts_with(kFreeDrawing) && !isDrawingAnswer(trimmedAnswer);
}

} // namespace qb::StudyBank
