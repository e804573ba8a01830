/*
 * Compares the page id each route writes with a literal text. Writing accepts more than reading:
 * negative numbers, years of several digits and course codes with capitals or spaces are put in
 * unchanged, although such pages may not lead back to a route. One table covers the numbered and
 * course forms, a second the books, and the last test derives the names of routes without a
 * payload.
 */
#include "core/routes/Route.h"
#include "core/routes/RouteSamples.h"

#include <gtest/gtest.h>
#include <limits>

namespace qb {
namespace {

// The lower edge of the numbers. As an exercise it is written as it stands, as a unit one higher,
// so it ends in 807 instead of 808.
constexpr auto minNumber = std::numeric_limits<std::int64_t>::min();

struct PageCase {
    Route route;
    std::string page;
};

// The cases at both ends of the range pin down the "one more" of units: adding 1 to maxNumber in
// 64-bit signed arithmetic would overflow, yet the page must show 9223372036854775808.
TEST(RoutePage, WritesEveryFormOfPageId) {
    const std::vector<PageCase> cases{
        {Route::exam(), "exam"},
        {Route::exam("chem"), "exam_chem"},
        {Route::exam(""), "exam_"},
        {Route::deMap(3), "de3map"},
        {Route::deLesson(2, 7), "de2unit7"},
        {Route::deEx(2, 7), "de2ex7"},
        {Route::enMap(3), "en3map"},
        {Route::enLesson(1, 4), "en1unit4"},
        {Route::enEx(3, 2), "en3ex2"},
        // German units show one more than their id.
        {Route::unitMap(0), "unit1"},
        {Route::unitMap(-1), "unit0"},
        {Route::germanEx(2, 5), "u3e5"},
        {Route::vocab(0), "u1vocab"},
        // One past the 64-bit range: written as the true number, never read back.
        {Route::unitMap(maxNumber), "unit9223372036854775808"},
        {Route::vocab(minNumber), "u-9223372036854775807vocab"},
        {Route::netLesson(12), "netunit12"},
        {Route::netLesson(-4), "netunit-4"},
        {Route::net2Ex(3), "net2ex3"},
        {Route::mat0Ex(1), "mat0ex1"},
        {Route::matLesson(0), "matunit0"},
        {Route::cs3Lesson(2), "cs3unit2"},
        {Route::chemEx(8), "chemex8"},
        {Route::lit4Ex(1), "lit4ex1"},
        {Route::mluvEx(9), "mluve9"},
        {Route::swLesson(maxNumber), "swunit9223372036854775807"},
        {Route::tg2Ex(minNumber), "tg2ex-9223372036854775808"},
        {Route::courseYears("it1"), "course_it1_years"},
        {Route::courseMap("it1", 2), "course_it1_y2"},
        {Route::courseLesson("it1", 2, 5), "course_it1_y2_u5"},
        {Route::courseEx("it1", 2, 5), "course_it1_y2_e5"},
        {Route::courseMap("IT 1", 12), "course_IT 1_y12"},
        {Route::courseYears(""), "course__years"},
    };
    for (const auto& [route, page] : cases)
        EXPECT_EQ(route.page(), page) << testing::PrintToString(route);
}

// The ids "1984" and "tolm" have fixed pages without the "_" after "cetba"; a capital or a
// trailing space is enough to leave them. In other ids each hyphen becomes "_", so "--" gives
// "cetba___": one from the prefix and two from the id.
TEST(RoutePage, WritesBookIdsThroughTheTwoFixedBooks) {
    const std::vector<PageCase> cases{
        {Route::book("1984"), "cetba1984"},
        {Route::bookQuiz("1984"), "cetba1984quiz"},
        {Route::bookPlot("1984"), "cetba1984dej"},
        {Route::book("tolm"), "cetbaTolm"},
        {Route::bookQuiz("tolm"), "cetbaTolmQuiz"},
        {Route::bookPlot("tolm"), "cetbaTolmDej"},
        // Only exact equality picks a fixed form.
        {Route::book("Tolm"), "cetba_Tolm"},
        {Route::book("1984 "), "cetba_1984 "},
        {Route::book("red-fox"), "cetba_red_fox"},
        {Route::bookQuiz("red-fox"), "cetba_red_fox_quiz"},
        {Route::bookPlot("red-fox"), "cetba_red_fox_dej"},
        {Route::book("a_b"), "cetba_a_b"},
        {Route::book("a-b"), "cetba_a_b"},
        {Route::book("--"), "cetba___"},
        {Route::book(""), "cetba_"},
        {Route::bookQuiz(""), "cetba__quiz"},
    };
    for (const auto& [route, page] : cases)
        EXPECT_EQ(route.page(), page) << testing::PrintToString(route);
}

TEST(RoutePage, CasesWithoutPayloadAreNamedByTheirLowerCaseName) {
    // Default values are enough, because routes that carry a payload are skipped.
    for (const auto& route : routesOfEveryCase({})) {
        if (route.payload() != RoutePayload::none)
            continue;
        std::string lower(routeKindName(route.kind()));
        // The cast to unsigned char is required: tolower is undefined for negative values other
        // than EOF, and char may be signed.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(route.page(), lower);
    }
    // Literal texts as well, so that the check does not rest only on names that come from the
    // route code itself.
    EXPECT_EQ(Route::deHome().page(), "dehome");
    EXPECT_EQ(Route::readingList().page(), "readinglist");
    EXPECT_EQ(Route::net2Map().page(), "net2map");
}

} // namespace
} // namespace qb
