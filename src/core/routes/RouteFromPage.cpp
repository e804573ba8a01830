/*
 * Turns a page id into a route in three stages, and the first stage that gives a route ends the
 * search. A map answers ids without a number, a prefix test then takes the reading list books, and
 * last a table of patterns is tried row by row. Each row pairs a pattern with a builder that reads
 * the captures and makes the route, or gives nothing when a number cannot be read. The ids must
 * keep the spelling that Route::page() writes, so a change to one side needs the same change on
 * the other.
 */
#include "core/routes/RouteFromPage.h"

#include "core/routes/PatternMatch.h"
#include "core/routes/RouteCaseInfo.h"

#include <array>
#include <charconv>
#include <unordered_map>

namespace qb {

namespace {

// Ids that name a route without any number in them.
const std::unordered_map<std::string_view, Route>& fixedIds() {
    // Built on the first call and kept until the program ends. The language makes this
    // initialisation safe when several threads call at once, and afterwards the map is only read.
    static const auto ids = [] {
        // The keys are views, so the text behind them must live as long as the map. The literals
        // below do, and so do the stems, because a constexpr table can only point at static
        // storage.
        std::unordered_map<std::string_view, Route> map;
        for (std::size_t i = 0; i < routeKindCount; ++i) {
            const auto kind = static_cast<RouteKind>(i);
            // Kinds for which no route can be made without a payload are passed over here, so the
            // stem of a numbered case does not become an id of its own.
            if (auto route = Route::withoutPayload(kind))
                map.emplace(routeCaseInfo(kind).stem, *route);
        }
        // These ids are added by hand after the loop. emplace leaves an existing key alone, so a
        // stem from the loop would win over an equal id here.
        map.emplace("exam", Route::exam());
        // The six ids of these two books have no "_" after "cetba", so readingListRoute would not
        // take them. They must stay equal to the special names that bookPage writes.
        map.emplace("cetba1984", Route::book("1984"));
        map.emplace("cetba1984quiz", Route::bookQuiz("1984"));
        map.emplace("cetba1984dej", Route::bookPlot("1984"));
        map.emplace("cetbaTolm", Route::book("tolm"));
        map.emplace("cetbaTolmQuiz", Route::bookQuiz("tolm"));
        map.emplace("cetbaTolmDej", Route::bookPlot("tolm"));
        return map;
    }();
    return ids;
}

// Book ids travel with "_" in place of "-".
std::string bookIdFromPage(std::string_view text) {
    // The work is done on an owned copy, since the view belongs to the caller. Every "_" is
    // turned, so "red_fox" becomes "red-fox", the reverse of what bookStem does when the id is
    // written.
    std::string id(text);
    for (char& c : id) {
        if (c == '_')
            c = '-';
    }
    return id;
}

// Reads "cetba_" plus a book id, with "_quiz" or "_dej" at the end choosing the quiz or the plot.
// "cetba_red_fox_quiz" has 18 characters; taking off 6 in front and 5 behind leaves "red_fox", so
// the result is the quiz of "red-fox". Once the prefix matches, a route always comes back, and
// such ids never reach the pattern table.
std::optional<Route> readingListRoute(std::string_view page) {
    constexpr std::string_view prefix = "cetba_";
    constexpr std::string_view quiz = "_quiz";
    constexpr std::string_view plot = "_dej";
    if (!page.starts_with(prefix))
        return std::nullopt;
    // The prefix and the suffix may share their "_" ("cetba_quiz"): the id is then empty.
    const auto between = [&](std::size_t suffixLength) {
        const std::size_t trimmed = prefix.size() + suffixLength;
        // The size test must come before the subtraction, which is unsigned. "cetba_quiz" has 10
        // characters against 11 to trim, so without the test the length would wrap round to a huge
        // number and substr would return "quiz" as the book id.
        return page.size() > trimmed ? page.substr(prefix.size(), page.size() - trimmed)
                                     : std::string_view();
    };
    // Both suffix tests must come before the plain book below, which would otherwise take "_quiz"
    // or "_dej" as part of the book id.
    if (page.ends_with(quiz))
        return Route::bookQuiz(bookIdFromPage(between(quiz.size())));
    if (page.ends_with(plot))
        return Route::bookPlot(bookIdFromPage(between(plot.size())));
    return Route::book(bookIdFromPage(page.substr(prefix.size())));
}

// Reads the whole text as one decimal number. Leading zeros are accepted, so "007" gives 7 and
// "hwunit007" names the same lesson as "hwunit7".
std::optional<std::int64_t> readNumber(std::string_view digits) {
    std::int64_t value = 0;
    const auto* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // An empty text or a value past the 64-bit range sets the error, and "9223372036854775808" is
    // the first number too large. The second test refuses text left over after the digits.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

using Build = std::optional<Route> (*)(const PatternMatch&);

// One row of the pattern table. The builder is a plain function pointer, which lets the whole
// table be a compile-time constant; it relies on the pattern having the capture groups it asks
// for, in the order it asks for them.
struct NumberedId {
    // The literal start ends at the first "(", backslash or "[". "u(\\d+)vocab" gives "u" and
    // "course_([a-z0-9]+)_years" gives "course_"; a pattern with none of these characters would be
    // kept whole, because substr accepts npos as its length.
    constexpr NumberedId(std::string_view numberedPattern, Build builder)
        : pattern(numberedPattern),
          literalStart(numberedPattern.substr(0, numberedPattern.find_first_of("(\\["))),
          build(builder) {}

    std::string_view pattern;
    std::string_view literalStart; // the pattern's text before its first capture or set
    Build build;
};

// The case whose route carries the captured number.
template <Route (*make)(std::int64_t)>
std::optional<Route> numbered(const PatternMatch& match) {
    // Takes the last capture, which is also the only one in the patterns that use this builder.
    const auto n = readNumber(match.group(match.groupCount()));
    if (!n)
        return std::nullopt;
    return make(*n);
}

// The lesson or exercise of a year 2, 3 or 4, chosen by the captured year digit.
template <Route (*year2)(std::int64_t), Route (*year3)(std::int64_t), Route (*year4)(std::int64_t)>
std::optional<Route> numberedInYear(const PatternMatch& match) {
    // Group 1 is the year and group 2 the number, so "net3unit5" calls the year 3 maker with 5.
    const auto n = readNumber(match.group(2));
    if (!n)
        return std::nullopt;
    const std::string_view year = match.group(1);
    // Year 2 is the fallback and is not tested for. That is right only while the patterns using
    // this builder capture the year with [234]; another digit let in there would silently become
    // year 2.
    return year == "3" ? year3(*n) : year == "4" ? year4(*n) : year2(*n);
}

// For ids that hold a year and nothing else: "de2map" gives the German map of year 2. Unlike
// numberedInYear, the year is passed on as a value and does not choose between makers.
template <Route (*make)(std::int64_t)>
std::optional<Route> inYear(const PatternMatch& match) {
    const auto year = readNumber(match.group(1));
    if (!year)
        return std::nullopt;
    return make(*year);
}

// Passes year and lesson on in the order of the captures, so "en1unit12" gives year 1, lesson 12.
// The pattern allows one digit for the year, which is what keeps it apart from the number after
// the word.
template <Route (*make)(std::int64_t, std::int64_t)>
std::optional<Route> lessonInYear(const PatternMatch& match) {
    const auto year = readNumber(match.group(1));
    const auto lesson = readNumber(match.group(2));
    if (!year || !lesson)
        return std::nullopt;
    return make(*year, *lesson);
}

// German units show one more than their id.
std::optional<Route> unitMapRoute(const PatternMatch& match) {
    const auto shown = readNumber(match.group(1));
    // "unit1" gives unit 0. The capture holds digits only, so the number is never negative and
    // taking one off cannot overflow.
    return shown ? std::optional(Route::unitMap(*shown - 1)) : std::nullopt;
}

// Only the unit is shifted, the exercise number is used as it stands: "u3e4" gives unit 2,
// exercise 4.
std::optional<Route> germanExRoute(const PatternMatch& match) {
    const auto shown = readNumber(match.group(1));
    const auto exercise = readNumber(match.group(2));
    if (!shown || !exercise)
        return std::nullopt;
    return Route::germanEx(*shown - 1, *exercise);
}

// Shifts the unit as unitMapRoute does, so "u3vocab" gives the words of unit 2.
std::optional<Route> vocabRoute(const PatternMatch& match) {
    const auto shown = readNumber(match.group(1));
    return shown ? std::optional(Route::vocab(*shown - 1)) : std::nullopt;
}

std::optional<Route> courseYearsRoute(const PatternMatch& match) {
    // The captured course id is copied into a string of its own, so the route does not depend on
    // the page text that was read.
    return Route::courseYears(std::string(match.group(1)));
}

// Group 1 is the course id and group 2 the year, so "course_bio1_y2" gives course "bio1" in year
// 2.
std::optional<Route> courseMapRoute(const PatternMatch& match) {
    const auto year = readNumber(match.group(2));
    if (!year)
        return std::nullopt;
    return Route::courseMap(std::string(match.group(1)), *year);
}

// Serves both lessons and exercises, since their ids differ only in the "u" or "e" before the last
// number. "course_bio1_y2_u3" gives course "bio1", year 2, lesson 3. Both numbers must be readable
// before a route is made.
template <Route (*make)(std::string, std::int64_t, std::int64_t)>
std::optional<Route> courseLessonRoute(const PatternMatch& match) {
    const auto year = readNumber(match.group(2));
    const auto lesson = readNumber(match.group(3));
    if (!year || !lesson)
        return std::nullopt;
    return make(std::string(match.group(1)), *year, *lesson);
}

// No id matches two of these, so their order only decides the order of work.
constexpr std::array numberedIds{
    NumberedId{"unit(\\d+)", unitMapRoute},
    NumberedId{"u(\\d+)e(\\d+)", germanExRoute},
    NumberedId{"u(\\d+)vocab", vocabRoute},
    NumberedId{"netunit(\\d+)", numbered<Route::netLesson>},
    NumberedId{"netex(\\d+)", numbered<Route::netEx>},
    NumberedId{"hwunit(\\d+)", numbered<Route::hwLesson>},
    NumberedId{"hwex(\\d+)", numbered<Route::hwEx>},
    NumberedId{"chemunit(\\d+)", numbered<Route::chemLesson>},
    NumberedId{"chemex(\\d+)", numbered<Route::chemEx>},
    NumberedId{"biounit(\\d+)", numbered<Route::bioLesson>},
    NumberedId{"bioex(\\d+)", numbered<Route::bioEx>},
    NumberedId{"mat0unit(\\d+)", numbered<Route::mat0Lesson>},
    NumberedId{"mat0ex(\\d+)", numbered<Route::mat0Ex>},
    NumberedId{"mat4unit(\\d+)", numbered<Route::mat4Lesson>},
    NumberedId{"mat4ex(\\d+)", numbered<Route::mat4Ex>},
    NumberedId{"mat3unit(\\d+)", numbered<Route::mat3Lesson>},
    NumberedId{"mat3ex(\\d+)", numbered<Route::mat3Ex>},
    NumberedId{"mat2unit(\\d+)", numbered<Route::mat2Lesson>},
    NumberedId{"mat2ex(\\d+)", numbered<Route::mat2Ex>},
    NumberedId{"matunit(\\d+)", numbered<Route::matLesson>},
    NumberedId{"matex(\\d+)", numbered<Route::matEx>},
    NumberedId{"fyz4unit(\\d+)", numbered<Route::fyz4Lesson>},
    NumberedId{"fyz4ex(\\d+)", numbered<Route::fyz4Ex>},
    NumberedId{"fyz3unit(\\d+)", numbered<Route::fyz3Lesson>},
    NumberedId{"fyz3ex(\\d+)", numbered<Route::fyz3Ex>},
    NumberedId{"fyz2unit(\\d+)", numbered<Route::fyz2Lesson>},
    NumberedId{"fyz2ex(\\d+)", numbered<Route::fyz2Ex>},
    NumberedId{"fyzunit(\\d+)", numbered<Route::fyzLesson>},
    NumberedId{"fyzex(\\d+)", numbered<Route::fyzEx>},
    NumberedId{"sw4unit(\\d+)", numbered<Route::sw4Lesson>},
    NumberedId{"sw4ex(\\d+)", numbered<Route::sw4Ex>},
    NumberedId{"sw3unit(\\d+)", numbered<Route::sw3Lesson>},
    NumberedId{"sw3ex(\\d+)", numbered<Route::sw3Ex>},
    NumberedId{"sw2unit(\\d+)", numbered<Route::sw2Lesson>},
    NumberedId{"sw2ex(\\d+)", numbered<Route::sw2Ex>},
    NumberedId{"swunit(\\d+)", numbered<Route::swLesson>},
    NumberedId{"swex(\\d+)", numbered<Route::swEx>},
    NumberedId{"pg4unit(\\d+)", numbered<Route::pg4Lesson>},
    NumberedId{"pg4ex(\\d+)", numbered<Route::pg4Ex>},
    NumberedId{"pg3unit(\\d+)", numbered<Route::pg3Lesson>},
    NumberedId{"pg3ex(\\d+)", numbered<Route::pg3Ex>},
    NumberedId{"pg2unit(\\d+)", numbered<Route::pg2Lesson>},
    NumberedId{"pg2ex(\\d+)", numbered<Route::pg2Ex>},
    NumberedId{"pgunit(\\d+)", numbered<Route::pgLesson>},
    NumberedId{"pgex(\\d+)", numbered<Route::pgEx>},
    NumberedId{"tg4unit(\\d+)", numbered<Route::tg4Lesson>},
    NumberedId{"tg4ex(\\d+)", numbered<Route::tg4Ex>},
    NumberedId{"tg3unit(\\d+)", numbered<Route::tg3Lesson>},
    NumberedId{"tg3ex(\\d+)", numbered<Route::tg3Ex>},
    NumberedId{"tg2unit(\\d+)", numbered<Route::tg2Lesson>},
    NumberedId{"tg2ex(\\d+)", numbered<Route::tg2Ex>},
    NumberedId{"tgunit(\\d+)", numbered<Route::tgLesson>},
    NumberedId{"tgex(\\d+)", numbered<Route::tgEx>},
    NumberedId{"cs4unit(\\d+)", numbered<Route::cs4Lesson>},
    NumberedId{"cs3unit(\\d+)", numbered<Route::cs3Lesson>},
    NumberedId{"cs2unit(\\d+)", numbered<Route::cs2Lesson>},
    NumberedId{"csunit(\\d+)", numbered<Route::csLesson>},
    NumberedId{"lit4unit(\\d+)", numbered<Route::lit4Lesson>},
    NumberedId{"lit4ex(\\d+)", numbered<Route::lit4Ex>},
    NumberedId{"lit3unit(\\d+)", numbered<Route::lit3Lesson>},
    NumberedId{"lit3ex(\\d+)", numbered<Route::lit3Ex>},
    NumberedId{"lit2unit(\\d+)", numbered<Route::lit2Lesson>},
    NumberedId{"lit2ex(\\d+)", numbered<Route::lit2Ex>},
    NumberedId{"litunit(\\d+)", numbered<Route::litLesson>},
    NumberedId{"litex(\\d+)", numbered<Route::litEx>},
    NumberedId{"de(\\d)map", inYear<Route::deMap>},
    NumberedId{"de(\\d)unit(\\d+)", lessonInYear<Route::deLesson>},
    NumberedId{"de(\\d)ex(\\d+)", lessonInYear<Route::deEx>},
    NumberedId{"net([234])unit(\\d+)",
               numberedInYear<Route::net2Lesson, Route::net3Lesson, Route::net4Lesson>},
    NumberedId{"net([234])ex(\\d+)", numberedInYear<Route::net2Ex, Route::net3Ex, Route::net4Ex>},
    NumberedId{"hw([234])unit(\\d+)",
               numberedInYear<Route::hw2Lesson, Route::hw3Lesson, Route::hw4Lesson>},
    NumberedId{"hw([234])ex(\\d+)", numberedInYear<Route::hw2Ex, Route::hw3Ex, Route::hw4Ex>},
    NumberedId{"en(\\d)map", inYear<Route::enMap>},
    NumberedId{"en(\\d)unit(\\d+)", lessonInYear<Route::enLesson>},
    NumberedId{"en(\\d)ex(\\d+)", lessonInYear<Route::enEx>},
    NumberedId{"on4unit(\\d+)", numbered<Route::on4Lesson>},
    NumberedId{"on4ex(\\d+)", numbered<Route::on4Ex>},
    NumberedId{"on3unit(\\d+)", numbered<Route::on3Lesson>},
    NumberedId{"on3ex(\\d+)", numbered<Route::on3Ex>},
    NumberedId{"on2unit(\\d+)", numbered<Route::on2Lesson>},
    NumberedId{"on2ex(\\d+)", numbered<Route::on2Ex>},
    NumberedId{"onunit(\\d+)", numbered<Route::onLesson>},
    NumberedId{"onex(\\d+)", numbered<Route::onEx>},
    NumberedId{"mluve(\\d+)", numbered<Route::mluvEx>},
    NumberedId{"course_([a-z0-9]+)_years", courseYearsRoute},
    NumberedId{"course_([a-z0-9]+)_y(\\d)", courseMapRoute},
    NumberedId{"course_([a-z0-9]+)_y(\\d)_u(\\d+)", courseLessonRoute<Route::courseLesson>},
    NumberedId{"course_([a-z0-9]+)_y(\\d)_e(\\d+)", courseLessonRoute<Route::courseEx>},
};

} // namespace

// An empty result means that no stage knew the id; it is the normal answer for foreign text.
std::optional<Route> routeFromPage(std::string_view page) {
    const auto& fixed = fixedIds();
    // The lookup comes first because it settles the ids without a number in one step, before any
    // pattern work.
    if (const auto found = fixed.find(page); found != fixed.end())
        return found->second;
    if (auto book = readingListRoute(page))
        return book;
    for (const auto& id : numberedIds) {
        // A cheap comparison that spares most of the pattern matching. It can only rule a row out:
        // "net3unit5" passes the start "net" but fails "netunit", and the full pattern still
        // decides.
        if (!page.starts_with(id.literalStart))
            continue;
        // A match whose number does not fit 64 bits reads as nothing; the next pattern may
        // still match.
        if (const auto match = matchPattern(id.pattern, page)) {
            if (auto route = id.build(*match))
                return route;
        }
    }
    return std::nullopt;
}

} // namespace qb
