/*
 * Writes a route as its page id, the text that routeFromPage reads. The case table alone is enough
 * for routes without payload and for those with a single lesson or exercise number; the remaining
 * kinds are put together one by one. Books and German units go through helpers, because their
 * written form differs from the value the route holds.
 */
#include "core/routes/Route.h"
#include "core/routes/RouteCaseInfo.h"

#include <limits>

namespace qb {

namespace {

std::string number(std::int64_t value) {
    return std::to_string(value);
}

// German units show as unit + 1. The one unit where that overflows is written as the true
// number, which is past the 64-bit range and so is never read back as a route.
std::string germanUnit(std::int64_t unit) {
    if (unit == std::numeric_limits<std::int64_t>::max())
        return std::to_string(static_cast<std::uint64_t>(unit) + 1);
    return number(unit + 1);
}

// "red-fox" is written "red_fox": page ids keep "-" out of book ids.
std::string bookStem(std::string_view bookId) {
    std::string stem(bookId);
    for (char& c : stem) {
        if (c == '-')
            c = '_';
    }
    return stem;
}

// Two books have short names of their own, which must match the entries in fixedIds. Another id
// gets the prefix and a suffix: the quiz of "red-fox" is "cetba_red_fox_quiz".
std::string bookPage(RouteKind kind, std::string_view bookId) {
    const bool quiz = kind == RouteKind::bookQuiz;
    const bool plot = kind == RouteKind::bookPlot;
    if (bookId == "1984")
        return quiz ? "cetba1984quiz" : plot ? "cetba1984dej" : "cetba1984";
    if (bookId == "tolm")
        return quiz ? "cetbaTolmQuiz" : plot ? "cetbaTolmDej" : "cetbaTolm";
    return "cetba_" + bookStem(bookId) + (quiz ? "_quiz" : plot ? "_dej" : "");
}

} // namespace

std::string Route::page() const {
    const auto& info = routeCaseInfo(m_kind);
    // This switch must come first, since the kinds it settles have no branch in the second one and
    // would end there as an empty text.
    switch (info.payload) {
    case RoutePayload::none:
        return std::string(info.stem);
    case RoutePayload::lesson:
    case RoutePayload::grammarExercise:
        return std::string(info.stem) + number(m_first);
    default:
        break;
    }

    const std::string& text = m_text;
    switch (m_kind) {
    case RouteKind::exam:
        // The flag decides, not the length of the text: an exam with an empty text set gives
        // "exam_", and only one without text gives "exam".
        return m_hasText ? "exam_" + text : "exam";
    case RouteKind::deMap:
        return "de" + number(year()) + "map";
    case RouteKind::deLesson:
        return "de" + number(year()) + "unit" + number(lessonId());
    case RouteKind::deEx:
        return "de" + number(year()) + "ex" + number(lessonId());
    case RouteKind::enMap:
        return "en" + number(year()) + "map";
    case RouteKind::enLesson:
        return "en" + number(year()) + "unit" + number(lessonId());
    case RouteKind::enEx:
        return "en" + number(year()) + "ex" + number(lessonId());
    case RouteKind::unitMap:
        return "unit" + germanUnit(unit());
    case RouteKind::germanEx:
        // Only the unit is raised by one: unit 2, exercise 4 gives "u3e4".
        return "u" + germanUnit(unit()) + "e" + number(exercise());
    case RouteKind::vocab:
        return "u" + germanUnit(unit()) + "vocab";
    case RouteKind::book:
    case RouteKind::bookQuiz:
    case RouteKind::bookPlot:
        return bookPage(m_kind, text);
    case RouteKind::courseYears:
        return "course_" + text + "_years";
    case RouteKind::courseMap:
        return "course_" + text + "_y" + number(year());
    case RouteKind::courseLesson:
        return "course_" + text + "_y" + number(year()) + "_u" + number(lessonId());
    case RouteKind::courseEx:
        return "course_" + text + "_y" + number(year()) + "_e" + number(lessonId());
    default:
        // Every case with a payload is handled above.
        return std::string();
    }
}

} // namespace qb
