/*
 * Reads page ids back into routes and compares the result with an expected route or with nothing.
 * The first test writes a page from each sample route and expects the same route back; the next
 * lists the routes for which that round trip does not hold. The others feed page texts by hand,
 * grouped by form: fixed names, reading list books, numbered ids and course ids. The last one
 * shows that several spellings can lead to one route, whose own page is the canonical spelling.
 */
#include "core/routes/RouteFromPage.h"
#include "core/routes/RouteSamples.h"

#include <gtest/gtest.h>
#include <limits>

namespace qb {
namespace {

// The payloads stay within what a page id can carry: years of one digit, course codes of
// lower-case letters and digits, book ids without "_", and no exam subject. A value outside these
// limits belongs in the test of unread routes below.
TEST(RouteFromPage, ReadsBackThePageIdOfEveryCase) {
    // Units are written one higher than they are stored. That is why -1 is allowed here, giving
    // "unit0", and why the largest unit is maxNumber - 1, whose page shows exactly maxNumber.
    const std::vector<SampleValues> payloads{
        {.number = 0,
         .year = 0,
         .unit = 0,
         .bookId = "",
         .courseCode = "0",
         .examSubject = std::nullopt},
        {.number = 12,
         .year = 9,
         .unit = -1,
         .bookId = "red-fox",
         .courseCode = "it1",
         .examSubject = std::nullopt},
        {.number = 7,
         .year = 4,
         .unit = 41,
         .bookId = "1984",
         .courseCode = "abcxyz0123456789",
         .examSubject = std::nullopt},
        {.number = 3,
         .year = 2,
         .unit = 2,
         .bookId = "tolm",
         .courseCode = "z",
         .examSubject = std::nullopt},
        {.number = maxNumber,
         .year = 1,
         .unit = maxNumber - 1,
         .bookId = "Čapek",
         .courseCode = "a",
         .examSubject = std::nullopt},
    };
    for (const auto& values : payloads) {
        for (const auto& route : routesOfEveryCase(values)) {
            const auto page = route.page();
            // Compares an optional with a route, so a page that is not read at all fails here too.
            EXPECT_EQ(routeFromPage(page), route) << page;
        }
    }
}

struct ReadCase {
    std::string page;
    // Nothing means that the page must be refused.
    std::optional<Route> route;
};

void expectReads(const std::vector<ReadCase>& cases) {
    // The quotes in the message make leading and trailing spaces of a page visible.
    for (const auto& [page, route] : cases)
        EXPECT_EQ(routeFromPage(page), route) << '"' << page << '"';
}

// The second of each pair is what the written page reads as, which may be a different route.
// "x-quiz" is written as "cetba_x_quiz" and comes back as the quiz of "x", while the quiz of
// "x-dej" survives because only the last suffix, "_quiz", is taken off. A hyphen and an underscore
// in a book id are both written as "_", and reading turns that into a hyphen.
TEST(RouteFromPage, LeavesTheDocumentedRoutesUnread) {
    // Page ids that do not lead back to the route they were written from.
    const std::vector<std::pair<Route, std::optional<Route>>> cases{
        {Route::exam("chem"), std::nullopt},
        {Route::exam(""), std::nullopt},
        {Route::book("a_b"), Route::book("a-b")},
        {Route::bookPlot("x_y_z"), Route::bookPlot("x-y-z")},
        {Route::book("x-quiz"), Route::bookQuiz("x")},
        {Route::book("x-dej"), Route::bookPlot("x")},
        {Route::bookQuiz("x-dej"), Route::bookQuiz("x-dej")},
        {Route::courseYears(""), std::nullopt},
        {Route::courseYears("IT1"), std::nullopt},
        {Route::courseMap("it-1", 2), std::nullopt},
        {Route::courseLesson("it 1", 2, 5), std::nullopt},
        {Route::courseEx("čj", 2, 5), std::nullopt},
        {Route::courseMap("it1", 10), std::nullopt},
        {Route::courseMap("it1", -1), std::nullopt},
        {Route::courseEx("it1", 10, 5), std::nullopt},
        {Route::deMap(10), std::nullopt},
        {Route::deLesson(-2, 1), std::nullopt},
        {Route::enEx(12, 1), std::nullopt},
        {Route::netLesson(-4), std::nullopt},
        {Route::mat4Ex(-1), std::nullopt},
        {Route::mluvEx(-9), std::nullopt},
        {Route::germanEx(0, -1), std::nullopt},
        {Route::deEx(2, -7), std::nullopt},
        {Route::courseLesson("it1", 2, -5), std::nullopt},
        {Route::unitMap(-2), std::nullopt},
        {Route::vocab(-5), std::nullopt},
        {Route::unitMap(maxNumber), std::nullopt},
        {Route::germanEx(maxNumber, 1), std::nullopt},
    };
    // A route that leads back to itself is also allowed in the table, so this compares with the
    // listed result instead of demanding a difference.
    for (const auto& [route, readBack] : cases)
        EXPECT_EQ(routeFromPage(route.page()), readBack) << route.page();
}

// Case, surrounding spaces and trailing characters all count. The text with a zero byte is built
// with an explicit length of 8, since a plain literal would end at that byte and become the valid
// "welcome". The two fixed books have their own spellings, and mixing them, as in "cetbaTolmquiz",
// is refused.
TEST(RouteFromPage, ReadsFixedIdsExactly) {
    expectReads({
        {"welcome", Route::welcome()},
        {"", std::nullopt},
        {"Welcome", std::nullopt},
        {" welcome", std::nullopt},
        {"welcome ", std::nullopt},
        {"welcome\n", std::nullopt},
        {std::string("welcome\0", 8), std::nullopt},
        {"exam", Route::exam()},
        {"exam_chem", std::nullopt},
        {"mluvnice", Route::mluvnice()},
        {"readinglist", Route::readingList()},
        {"readingList", std::nullopt},
        {"dehome", Route::deHome()},
        {"cs4map", Route::cs4Map()},
        {"mat0map", Route::mat0Map()},
        {"lityears", Route::litYears()},
        {"cetba1984", Route::book("1984")},
        {"cetba1984quiz", Route::bookQuiz("1984")},
        {"cetba1984dej", Route::bookPlot("1984")},
        {"cetbaTolm", Route::book("tolm")},
        {"cetbaTolmQuiz", Route::bookQuiz("tolm")},
        {"cetbaTolmDej", Route::bookPlot("tolm")},
        {"cetbatolm", std::nullopt},
        {"cetbaTolmquiz", std::nullopt},
    });
}

// After "cetba_" the rest is free text, spaces and non-ASCII letters included. Only an exact
// lower-case "_quiz" or "_dej" at the end selects another screen, so "cetba_x_Quiz" is a book
// named "x-Quiz". In "cetba_dej_quiz" the last suffix decides and "dej" remains as the book.
TEST(RouteFromPage, ReadsReadingListIdsByPrefixAndSuffix) {
    expectReads({
        {"cetba_1984", Route::book("1984")},
        {"cetba_tolm", Route::book("tolm")},
        {"cetba_red_fox", Route::book("red-fox")},
        {"cetba_red_fox_quiz", Route::bookQuiz("red-fox")},
        {"cetba_red_fox_dej", Route::bookPlot("red-fox")},
        {"cetba_a-b", Route::book("a-b")},
        {"cetba_", Route::book("")},
        // The prefix and the suffix share their "_".
        {"cetba_quiz", Route::bookQuiz("")},
        {"cetba_dej", Route::bookPlot("")},
        {"cetba__quiz", Route::bookQuiz("")},
        {"cetba_dej_quiz", Route::bookQuiz("dej")},
        {"cetba_x_Quiz", Route::book("x-Quiz")},
        {"cetba_ Čapek ", Route::book(" Čapek ")},
        {"cetba", std::nullopt},
        {"cetbaX", std::nullopt},
        {"Cetba_x", std::nullopt},
    });
}

// Leading zeros are accepted in any amount, but signs, spaces and a value above maxNumber are not.
// The limit applies to the digits as written: "u9223372036854775808vocab" is refused although one
// less, the unit it would stand for, would fit. Where a year is part of the id it is a single
// digit, so "de2unit7" reads and "de10map" does not.
TEST(RouteFromPage, ReadsNumberedIdsAsWholeTexts) {
    expectReads({
        {"netunit12", Route::netLesson(12)},
        {"netunit007", Route::netLesson(7)},
        {"netunit", std::nullopt},
        {"netunit-4", std::nullopt},
        {"netunit+4", std::nullopt},
        {"netunit 4", std::nullopt},
        {"netunit4 ", std::nullopt},
        {"netunit4x", std::nullopt},
        {"NETUNIT4", std::nullopt},
        {"netunit٤", std::nullopt}, // an Arabic-Indic digit is not a decimal digit here
        {"netunit9223372036854775807", Route::netLesson(maxNumber)},
        {"netunit9223372036854775808", std::nullopt},
        {"netunit99999999999999999999", std::nullopt},
        {"netunit00000000000000000000000000001", Route::netLesson(1)},
        {"unit1", Route::unitMap(0)},
        {"unit0", Route::unitMap(-1)},
        {"unit", std::nullopt},
        {"u3e5", Route::germanEx(2, 5)},
        {"u0e0", Route::germanEx(-1, 0)},
        {"u3e", std::nullopt},
        {"ue5", std::nullopt},
        {"u1vocab", Route::vocab(0)},
        {"u1vocabx", std::nullopt},
        {"u9223372036854775808vocab", std::nullopt},
        {"net2unit4", Route::net2Lesson(4)},
        {"net3unit4", Route::net3Lesson(4)},
        {"net4ex1", Route::net4Ex(1)},
        {"hw3ex2", Route::hw3Ex(2)},
        {"hw4unit9", Route::hw4Lesson(9)},
        {"net1unit4", std::nullopt},
        {"net5unit4", std::nullopt},
        {"de2unit7", Route::deLesson(2, 7)},
        {"de0map", Route::deMap(0)},
        {"de10map", std::nullopt},
        {"dexmap", std::nullopt},
        {"en3ex2", Route::enEx(3, 2)},
        {"en9map", Route::enMap(9)},
        {"en12unit1", std::nullopt},
        {"cs2unit3", Route::cs2Lesson(3)},
        {"cs2ex3", std::nullopt},
        {"csex3", std::nullopt},
        {"mat0ex4", Route::mat0Ex(4)},
        {"mat1unit4", std::nullopt},
        {"on2ex6", Route::on2Ex(6)},
        {"lit3unit2", Route::lit3Lesson(2)},
        {"sciunit1", std::nullopt},
        {"mluve3", Route::mluvEx(3)},
        {"mluve", std::nullopt},
    });
}

// A code cannot contain "_", which keeps the parts apart: "course_it_1_years" is refused, while
// "course_years_years" is the course whose code is "years". The year is one digit, but a lesson
// number may be longer and may start with zeros, as in "u01".
TEST(RouteFromPage, ReadsCourseIdsWithLowerCaseCodesAndOneDigitYears) {
    expectReads({
        {"course_it1_years", Route::courseYears("it1")},
        {"course_it1_y2", Route::courseMap("it1", 2)},
        {"course_it1_y0", Route::courseMap("it1", 0)},
        {"course_it1_y2_u5", Route::courseLesson("it1", 2, 5)},
        {"course_it1_y2_e5", Route::courseEx("it1", 2, 5)},
        {"course_years_years", Route::courseYears("years")},
        {"course_y1_y1_u01", Route::courseLesson("y1", 1, 1)},
        {"course_IT_years", std::nullopt},
        {"course_it_1_years", std::nullopt},
        {"course__years", std::nullopt},
        {"course_it1_y12", std::nullopt},
        {"course_it1_y", std::nullopt},
        {"course_it1_y2_u", std::nullopt},
        {"course_it1_y2_x5", std::nullopt},
        {"course_it1_y2_u99999999999999999999", std::nullopt},
        {"course_it1", std::nullopt},
    });
}

// Each pair holds an accepted spelling and the one its route writes. "u03e05" is read as unit 2,
// exercise 5, and written back as "u3e5".
TEST(RouteFromPage, ReadsNonCanonicalIdsAsTheirCanonicalRoute) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"netunit007", "netunit7"},  {"u03e05", "u3e5"},
        {"cetba_a-b", "cetba_a_b"},  {"cetba_1984", "cetba1984"},
        {"cetba_tolm", "cetbaTolm"}, {"course_it1_y2_e0005", "course_it1_y2_e5"},
    };
    for (const auto& [page, canonical] : cases) {
        const auto route = routeFromPage(page);
        // The route is dereferenced next, so a page that is not read ends the test here.
        ASSERT_TRUE(route.has_value()) << page;
        EXPECT_EQ(route->page(), canonical);
        // Both spellings must give equal routes, not merely equal pages.
        EXPECT_EQ(routeFromPage(canonical), route);
    }
}

} // namespace
} // namespace qb
