#include "content/ContentChecks.h"
#include "content/LessonLists.h"
#include "core/answers/AnswerMatching.h"
#include "core/answers/GridDrawing.h"
#include "core/answers/MathAnswer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace qb::contentcheck {

namespace {

// Splits an expected-answer text on "|", dropping empty pieces.
std::vector<std::string> alternatives(const std::string& expected) {
    std::vector<std::string> pieces;
    std::stringstream in(expected);
    std::string piece;
    while (std::getline(in, piece, '|'))
        if (!piece.empty())
            pieces.push_back(piece);
    return pieces;
}

// An alternative without its leading blanks and display marker, as the exercise shows it;
// nothing when it carries no marker.
std::optional<std::string> markedText(const std::string& piece) {
    const std::size_t start = piece.find_first_not_of(" \t");
    const std::string shown = start == std::string::npos ? "" : piece.substr(start);
    for (const std::string marker : {"kw:", "num:"})
        if (shown.rfind(marker, 0) == 0)
            return shown.substr(marker.size());
    return std::nullopt;
}

// A "kw:" or "num:" alternative is only what the exercise shows: some alternative must be free
// of markers for a learner to type, and the text shown as the answer must be accepted.
void requireTypeable(const std::string& place, const std::string& expected, Problems& problems) {
    const auto pieces = alternatives(expected);
    if (!pieces.empty() && std::all_of(pieces.begin(), pieces.end(), [](const std::string& p) {
            return markedText(p).has_value();
        })) {
        problems.push_back(place + ": no typed text matches \"" + expected + "\"");
        return;
    }
    for (const std::string& piece : pieces)
        if (const auto shown = markedText(piece);
            shown && !answerAccepts(normalizeAnswer(*shown), expected))
            problems.push_back(place + ": the answer shown, \"" + *shown + "\", is not accepted");
}

// A blank can be filled right only when some word of the pool is accepted by its answer, as
// the gap lines check a pick; an empty answer counts as right whatever is picked.
bool poolOffers(const std::vector<std::string>& pool, const std::string& expected) {
    if (expected.empty())
        return true;
    return std::any_of(pool.begin(), pool.end(), [&](const std::string& word) {
        return answerAccepts(normalizeAnswer(word), expected);
    });
}

void requirePool(const std::string& place, const std::vector<std::string>& pool,
                 const std::string& answer, Problems& problems) {
    if (!poolOffers(pool, answer))
        problems.push_back(place + ": the word pool does not offer \"" + answer + "\"");
}

// The code points of a text after full Unicode upper-casing (no locale), as the hangman shows
// its word and compares keys.
std::vector<UChar32> upperCodePoints(const std::string& text) {
    icu::UnicodeString value = icu::UnicodeString::fromUTF8(text);
    value.toUpper(icu::Locale::getRoot());
    std::vector<UChar32> points;
    for (int32_t i = 0; i < value.length(); i = value.moveIndex32(i, 1))
        points.push_back(value.char32At(i));
    return points;
}

void checkChoiceQuestion(const std::string& place, const J& question, Problems& problems) {
    if (question.str("prompt").empty())
        problems.push_back(place + ": the question has no prompt");
    const auto options = static_cast<std::int64_t>(question.strs("options").size());
    if (options < 2)
        problems.push_back(place + ": the question needs at least two options");
    const std::int64_t correct = question.integer("correct", 0);
    if (correct < 0 || correct >= options)
        problems.push_back(place + ": \"correct\" " + std::to_string(correct) +
                           " is not one of the options");
}

void checkQuestions(const std::string& place, const JList& questions, Problems& problems) {
    for (std::size_t i = 0; i < questions.size(); ++i)
        checkChoiceQuestion(place + " question " + std::to_string(i + 1), questions[i], problems);
}

void requireItems(const std::string& place, bool empty, const char* what, Problems& problems) {
    if (empty)
        problems.push_back(place + ": it has no " + what);
}

// The checks of one exercise spec by its "type".
void checkSpec(const std::string& at, const J& spec, Problems& problems) {
    const std::string type = spec.str("type");
    const std::string place = at + " (" + (type.empty() ? "no type" : type) + ")";
    const auto pool = spec.strs("pool");
    const auto rowPlace = [&](std::size_t i) { return place + " row " + std::to_string(i + 1); };

    if (type == "choice") {
        const JList questions = spec.arr("questions");
        requireItems(place, questions.empty(), "questions", problems);
        checkQuestions(place, questions, problems);
    } else if (type == "assembly") {
        const JList items = spec.arr("items");
        requireItems(place, items.empty(), "items", problems);
        for (std::size_t i = 0; i < items.size(); ++i)
            requireItems(place + " item " + std::to_string(i + 1), items[i].strs("words").empty(),
                         "words", problems);
    } else if (type == "typed" || type == "kw") {
        JList rows = spec.arr("rows");
        if (rows.empty())
            rows = spec.arr("items");
        requireItems(place, rows.empty(), "rows", problems);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto answers = rows[i].answerList();
            // A field beyond the row's answers expects the empty text, which nothing matches.
            if (answers.empty() || rows[i].strs("hints").size() > answers.size())
                problems.push_back(rowPlace(i) + ": it shows a field without an answer");
            for (const auto& answer : answers)
                requireTypeable(rowPlace(i), answer, problems);
        }
    } else if (type == "free" || type == "profile") {
        requireItems(place, spec.arr("questions").empty() && spec.arr("rows").empty(), "questions",
                     problems);
    } else if (type == "reveal") {
        requireItems(place, spec.arr("items").empty(), "items", problems);
    } else if (type == "assign") {
        const JList items = spec.arr("items");
        const auto groups = static_cast<std::int64_t>(spec.strs("groups").size());
        requireItems(place, items.empty(), "items", problems);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::int64_t group = items[i].integer("group", 0);
            if (group < 0 || group >= groups)
                problems.push_back(place + " item " + std::to_string(i + 1) + ": group " +
                                   std::to_string(group) + " has no card");
        }
    } else if (type == "hangman") {
        const auto words = spec.strs("words");
        requireItems(place, words.empty(), "words", problems);
        std::set<UChar32> keys;
        for (const auto& letter : spec.strs("letters"))
            for (UChar32 point : upperCodePoints(letter))
                keys.insert(point);
        for (const auto& word : words)
            for (UChar32 point : upperCodePoints(word))
                if (!keys.contains(point)) {
                    problems.push_back(place + ": the keyboard cannot spell \"" + word + "\"");
                    break;
                }
    } else if (type == "vocab") {
        std::size_t cards = 0;
        for (const J& section : spec.arr("sections"))
            for (const J& row : section.arr("rows")) {
                ++cards;
                if (alternatives(row.str("answers")).empty())
                    problems.push_back(place + " card \"" + row.str("prompt") +
                                       "\": it has no answer");
                requireTypeable(place + " card \"" + row.str("prompt") + "\"", row.str("answers"),
                                problems);
            }
        requireItems(place, cards == 0, "cards", problems);
    } else if (type == "dialog") {
        std::size_t lines = 0;
        for (const J& dialogue : spec.arr("dialogues"))
            for (const J& row : dialogue.arr("rows")) {
                requirePool(place + " line " + std::to_string(++lines), pool, row.str("answer"),
                            problems);
            }
        requireItems(place, lines == 0, "lines", problems);
    } else if (type == "number" || type == "count" || type == "seq" || type == "verb" ||
               type == "verbclue") {
        const JList rows = spec.arr("rows");
        requireItems(place, rows.empty(), "rows", problems);
        for (std::size_t i = 0; i < rows.size(); ++i)
            requirePool(rowPlace(i), pool, rows[i].str("answer"), problems);
    } else if (type == "verb_sections") {
        std::size_t lines = 0;
        for (const J& section : spec.arr("sections"))
            for (const J& row : section.arr("rows"))
                requirePool(place + " line " + std::to_string(++lines), pool, row.str("answer"),
                            problems);
        requireItems(place, lines == 0, "lines", problems);
    } else if (type == "ordne") {
        const JList rows = spec.arr("rows");
        requireItems(place, rows.empty(), "rows", problems);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            requirePool(rowPlace(i), spec.strs("fwPool"), rows[i].str("fw"), problems);
            requirePool(rowPlace(i), spec.strs("ansPool"), rows[i].str("ans"), problems);
        }
    } else if (type == "fill" || type == "ex2") {
        JList rows;
        if (type == "fill") {
            rows = spec.arr("rows");
        } else {
            for (const J& item : spec.arr("items"))
                for (const J& row : item.arr("rows"))
                    rows.push_back(row);
        }
        requireItems(place, rows.empty(), "rows", problems);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto answers = type == "fill" ? rows[i].answerList() : rows[i].strs("answers");
            // Only answers with a text piece at their position get a blank on screen.
            const std::size_t shown = std::min(answers.size(), rows[i].strsOrEmpty("segs").size());
            for (std::size_t a = 0; a < shown; ++a)
                requirePool(rowPlace(i), pool, answers[a], problems);
        }
    } else if (type == "letters" || type == "letters_gap") {
        const JList rows = spec.arr("rows");
        requireItems(place, rows.empty(), "rows", problems);
        // Answers beyond the text pieces get their fields at the end of the row.
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (const auto& answer : rows[i].strs("answers"))
                requireTypeable(rowPlace(i), answer, problems);
    } else if (type == "table") {
        const auto persons = spec.strs("persons").size();
        const auto nouns = spec.strs("nouns").size();
        const auto answers = spec.intRows("answers");
        requireItems(place, persons == 0 || nouns == 0, "fields", problems);
        if (answers.size() != nouns)
            problems.push_back(place + ": " + std::to_string(answers.size()) + " answer rows for " +
                               std::to_string(nouns) + " headings");
        for (std::size_t n = 0; n < answers.size(); ++n) {
            // A cell's "|" pieces are its alternatives; a cell without any expects nothing.
            const bool blank =
                std::any_of(answers[n].begin(), answers[n].end(),
                            [](const std::string& cell) { return alternatives(cell).empty(); });
            for (const auto& cell : answers[n])
                requireTypeable(place + " answer row " + std::to_string(n + 1), cell, problems);
            if (answers[n].size() != persons || blank)
                problems.push_back(place + " answer row " + std::to_string(n + 1) +
                                   ": it needs one form for each of the " +
                                   std::to_string(persons) + " rows");
        }
    } else {
        problems.push_back(place + ": the exercise kind is unknown");
    }
}

// An IPv4 address in dotted decimal, or nothing.
std::optional<std::uint32_t> ipv4(const std::string& text) {
    std::uint32_t value = 0;
    int parts = 0;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '.')) {
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            return std::nullopt;
        const int octet = std::stoi(part);
        if (octet > 255)
            return std::nullopt;
        value = value << 8 | static_cast<std::uint32_t>(octet);
        ++parts;
    }
    if (parts != 4 || text.back() == '.')
        return std::nullopt;
    return value;
}

void checkSubnetting(const Content& c, Problems& problems) {
    if (c.netAnswers.size() != c.netTasks.size())
        problems.push_back("net: " + std::to_string(c.netAnswers.size()) + " answer lists for " +
                           std::to_string(c.netTasks.size()) + " subnetting tasks");
    for (std::size_t t = 0; t < c.netTasks.size(); ++t) {
        const std::string place = "net task " + std::to_string(t + 1);
        if (c.netTasks[t].str("prompt").empty() || c.netTasks[t].str("solution").empty())
            problems.push_back(place + ": it needs a prompt and a solution");
        if (t >= c.netAnswers.size())
            continue;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
        for (std::size_t r = 0; r < c.netAnswers[t].size(); ++r) {
            const J& row = c.netAnswers[t][r];
            const std::string rowPlace = place + " subnet " + std::to_string(r + 1);
            const std::int64_t prefix = row.integer("pfx");
            // The prefix menu offers /8 to /30 only.
            if (prefix < 8 || prefix > 30) {
                problems.push_back(rowPlace + ": prefix /" + std::to_string(prefix) +
                                   " cannot be picked");
                continue;
            }
            const auto net = ipv4(row.str("net"));
            const auto bcast = ipv4(row.str("bcast"));
            const auto lo = ipv4(row.str("lo"));
            const auto hi = ipv4(row.str("hi"));
            if (!net || !bcast || !lo || !hi) {
                problems.push_back(rowPlace + ": an address is not a dotted IPv4 address");
                continue;
            }
            const std::uint32_t hostMask = (1u << (32 - prefix)) - 1;
            if ((*net & hostMask) != 0 || *bcast != (*net | hostMask) || *lo != *net + 1 ||
                *hi != *bcast - 1)
                problems.push_back(rowPlace +
                                   ": network, broadcast and host range disagree with /" +
                                   std::to_string(prefix));
            for (const auto& [from, to] : ranges)
                if (*net <= to && from <= *bcast)
                    problems.push_back(rowPlace + ": it overlaps an earlier subnet");
            ranges.emplace_back(*net, *bcast);
        }
    }
}

void checkUnitLesson(const std::string& place, const J& lesson, Problems& problems) {
    for (const char* list : {"readQuiz", "listenQuiz", "quiz"})
        checkQuestions(place + " " + list, lesson.arr(list), problems);
    const JList gaps = lesson.arr("gaps");
    for (std::size_t i = 0; i < gaps.size(); ++i)
        if (alternatives(gaps[i].str("answers")).empty())
            problems.push_back(place + " gap " + std::to_string(i + 1) + ": it has no answer");
    if (auto writing = lesson.obj("writing")) {
        // A key is found in the essay only as whole words after normalisation; a key that
        // normalises to nothing never.
        for (const auto& key : alternatives(writing->str("keys")))
            if (normalizeAnswer(key).empty())
                problems.push_back(place + " writing: the key \"" + key + "\" can never be found");
        if (writing->str("prompt").empty())
            problems.push_back(place + " writing: it has no task");
    }
}

// Whether some placement of the points a drawing needs is accepted. The grid takes taps on
// its own points only and never on a point the problem shows as given.
bool drawingSolvable(const std::string& spec) {
    const std::vector<GridPoint> given = mathDrawGiven(spec);
    const auto placeable = [&](const GridPoint& p) {
        return std::find(given.begin(), given.end(), p) == given.end();
    };
    if (spec.rfind("points:", 0) == 0) {
        // Exactly the listed points, the fixed ones left out.
        std::vector<GridPoint> targets;
        std::stringstream in(spec.substr(7));
        std::string item;
        while (std::getline(in, item, ';'))
            if (!item.empty() && item.rfind("fix:", 0) != 0)
                if (auto point = mParseXY(item))
                    targets.push_back(*point);
        return std::all_of(targets.begin(), targets.end(), placeable) && mathDrawOk(spec, targets);
    }
    std::vector<GridPoint> grid;
    for (std::int64_t x = 0; x <= 10; ++x)
        for (std::int64_t y = 0; y <= 8; ++y)
            if (placeable({x, y}))
                grid.push_back({x, y});
    const int need = mathDrawNeed(spec);
    if (need == 1)
        return std::any_of(grid.begin(), grid.end(), [&](const GridPoint& p) {
            const GridPoint placed[] = {p};
            return mathDrawOk(spec, placed);
        });
    if (need == 2)
        for (const GridPoint& p : grid)
            for (const GridPoint& q : grid) {
                const GridPoint placed[] = {p, q};
                if (mathDrawOk(spec, placed))
                    return true;
            }
    return false;
}

// The expected answer written the way a learner would type it: without its kind prefix, and
// the first alternative of a word.
std::string typedForm(const std::string& expected) {
    for (const std::string prefix : {"word:", "set:", "pair:", "num:"})
        if (expected.rfind(prefix, 0) == 0) {
            std::string body = expected.substr(prefix.size());
            return prefix == "word:" ? body.substr(0, body.find('|')) : body;
        }
    return expected;
}

void checkMathsLesson(const std::string& place, const J& lesson, Problems& problems) {
    const JList problemsOfLesson = lesson.arr("problems");
    for (std::size_t i = 0; i < problemsOfLesson.size(); ++i) {
        const std::string problemPlace = place + " problem " + std::to_string(i + 1);
        const std::string answer = problemsOfLesson[i].str("answer");
        if (problemsOfLesson[i].str("prompt").empty() || answer.empty())
            problems.push_back(problemPlace + ": it needs a prompt and an answer");
        else if (isDrawingAnswer(answer) && !drawingSolvable(answer))
            problems.push_back(problemPlace + ": no placement of points answers \"" + answer +
                               "\"");
        else if (!isDrawingAnswer(answer) && !mathAnswerOk(answer, typedForm(answer)))
            problems.push_back(problemPlace + ": the answer \"" + answer + "\" cannot be read");
    }
}

} // namespace

Problems unfinishableExercises(const Content& c) {
    Problems problems;
    const AllLessonLists all = lessonLists(c);
    for (const LessonList& list : all.lists)
        for (const J& lesson : *list.lessons) {
            const std::string place = list.name + " lesson " + lesson.str("id");
            LessonExercise kind = list.exercise;
            if (list.lessons == &c.netLessons)
                kind = networkingExercise(lesson.integer("id"));
            switch (kind) {
            case LessonExercise::quiz:
                checkQuestions(place, lesson.arr("quiz"), problems);
                break;
            case LessonExercise::maths:
                checkMathsLesson(place, lesson, problems);
                break;
            case LessonExercise::unit:
                checkUnitLesson(place, lesson, problems);
                break;
            case LessonExercise::subnetting:
                checkSubnetting(c, problems);
                break;
            case LessonExercise::code:
                break;
            }
        }
    for (const J& unit : c.german) {
        const std::string place = "german unit " + unit.str("id");
        const auto names = static_cast<std::int64_t>(unit.strs("names").size());
        for (std::int64_t n = 1; n <= names; ++n) {
            const std::string exercisePlace = place + " exercise " + std::to_string(n);
            auto spec = unit.exercise(n);
            if (!spec || spec->isEmpty())
                problems.push_back(exercisePlace + ": it has no exercise");
            else
                checkSpec(exercisePlace, *spec, problems);
        }
        if (unit.has("branch")) {
            if (auto vocab = unit.obj("vocab"))
                checkSpec(place + " vocabulary", *vocab, problems);
            else
                problems.push_back(place + ": it offers a vocabulary trainer without \"vocab\"");
        }
    }
    for (const J& lesson : c.mluvnice)
        checkSpec("mluvnice " + lesson.str("id"), lesson, problems);
    for (const J& book : c.books)
        checkQuestions("book " + book.str("id") + " quiz", book.arr("quiz"), problems);
    return problems;
}

std::map<std::string, std::size_t> exerciseTypeUse(const Content& c) {
    std::map<std::string, std::size_t> use;
    for (const J& unit : c.german) {
        const auto names = static_cast<std::int64_t>(unit.strs("names").size());
        for (std::int64_t n = 1; n <= names; ++n)
            if (auto spec = unit.exercise(n))
                ++use[spec->str("type")];
        if (auto vocab = unit.obj("vocab"))
            ++use[vocab->str("type")];
    }
    for (const J& lesson : c.mluvnice)
        ++use[lesson.str("type")];
    return use;
}

} // namespace qb::contentcheck
