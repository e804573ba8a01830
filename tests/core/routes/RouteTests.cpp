/*
 * Pins down Route as a plain value: how its cases are numbered and named, which of them carry a
 * payload, and when two routes are equal. The named factories build routes, the accessors read
 * them back, and equality and std::hash have to agree so that a freshly built route finds an entry
 * stored under an equal one. Kinds are also walked by number, from zero up to routeKindCount,
 * which ties the enum, its names and its payload table together.
 */
#include "core/routes/Route.h"
#include "core/routes/RouteSamples.h"

#include <gtest/gtest.h>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace qb {
namespace {

// The declaration order numbers the cases for hashing, so it is fixed.
constexpr std::string_view declarationOrder =
    "welcome subjects stats mistakes videos exam roadmap deHome deMap deLesson deEx unitMap "
    "germanEx vocab netYears netMap netLesson netEx net2Map net2Lesson net2Ex net3Map net3Lesson "
    "net3Ex net4Map net4Lesson net4Ex hwYears hwMap hwLesson hwEx hw2Map hw2Lesson hw2Ex hw3Map "
    "hw3Lesson hw3Ex hw4Map hw4Lesson hw4Ex onYears onMap onLesson onEx on2Map on2Lesson on2Ex "
    "on3Map on3Lesson on3Ex on4Map on4Lesson on4Ex enYears enMap enLesson enEx litYears litMap "
    "litLesson litEx lit2Map lit2Lesson lit2Ex lit3Map lit3Lesson lit3Ex lit4Map lit4Lesson "
    "lit4Ex sciMap chemMap chemLesson chemEx bioMap bioLesson bioEx matYears mat0Map mat0Lesson "
    "mat0Ex matMap matLesson matEx mat2Map mat2Lesson mat2Ex mat3Map mat3Lesson mat3Ex mat4Map "
    "mat4Lesson mat4Ex fyzYears fyzMap fyzLesson fyzEx fyz2Map fyz2Lesson fyz2Ex fyz3Map "
    "fyz3Lesson fyz3Ex fyz4Map fyz4Lesson fyz4Ex tgYears tgMap tgLesson tgEx tg2Map tg2Lesson "
    "tg2Ex tg3Map tg3Lesson tg3Ex tg4Map tg4Lesson tg4Ex pgYears pgMap pgLesson pgEx pg2Map "
    "pg2Lesson pg2Ex pg3Map pg3Lesson pg3Ex pg4Map pg4Lesson pg4Ex swYears swMap swLesson swEx "
    "sw2Map sw2Lesson sw2Ex sw3Map sw3Lesson sw3Ex sw4Map sw4Lesson sw4Ex csYears csMap csLesson "
    "cs2Map cs2Lesson cs3Map cs3Lesson cs4Map cs4Lesson czechMap mluvnice mluvEx readingList book "
    "bookQuiz bookPlot courseYears courseMap courseLesson courseEx";

// The two counts at the end fix the total at 165 kinds, 100 with a payload and 65 without. Adding
// a case therefore means changing the word list and one of these counts together.
TEST(Route, CasesKeepTheirDeclarationOrderAndPayloads) {
    std::vector<std::string> expected;
    std::istringstream words{std::string(declarationOrder)};
    for (std::string word; words >> word;)
        expected.push_back(word);

    std::vector<std::string> actual;
    int withPayload = 0;
    // The cast relies on the kinds being numbered from 0 without gaps, so the index doubles as the
    // kind.
    for (std::size_t i = 0; i < routeKindCount; ++i) {
        const auto kind = static_cast<RouteKind>(i);
        actual.emplace_back(routeKindName(kind));
        withPayload += routePayload(kind) != RoutePayload::none;
    }
    // Comparing whole vectors catches a renamed, missing or added case as well as two that swapped
    // places.
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(withPayload, 100);
    EXPECT_EQ(routeKindCount - withPayload, 65u);
}

TEST(Route, EqualsOnlyTheSameCaseWithTheSamePayload) {
    // Each row differs from every other row in exactly what equality must notice.
    const std::vector<Route> distinct{
        Route::exam(),
        Route::exam(""),
        Route::exam("chem"),
        Route::netLesson(3),
        Route::netEx(3),
        Route::netLesson(4),
        Route::net2Lesson(3),
        Route::deLesson(2, 7),
        Route::deLesson(7, 2),
        Route::deEx(2, 7),
        Route::enLesson(2, 7),
        Route::unitMap(0),
        Route::vocab(0),
        Route::germanEx(0, 1),
        Route::germanEx(1, 0),
        Route::mluvEx(3),
        Route::book("a-b"),
        Route::book("a_b"),
        Route::bookQuiz("a-b"),
        Route::courseYears("it1"),
        Route::courseYears("it2"),
        Route::courseMap("it1", 2),
        Route::courseLesson("it1", 2, 5),
        Route::courseLesson("it1", 3, 5),
        Route::courseLesson("it2", 2, 5),
        Route::courseEx("it1", 2, 5),
        Route::welcome(),
        Route::subjects(),
    };
    // Both (i, j) and (j, i) are compared, so inequality is checked in either direction.
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        const Route copy = distinct[i];
        EXPECT_EQ(copy, distinct[i]);
        // Only equal routes must hash alike. Hashes of different routes are not compared, because
        // a collision is allowed.
        EXPECT_EQ(std::hash<Route>{}(copy), std::hash<Route>{}(distinct[i]));
        for (std::size_t j = 0; j < distinct.size(); ++j) {
            if (i != j) {
                EXPECT_NE(distinct[i], distinct[j]) << i << " vs " << j;
            }
        }
    }

    // A set drops equal elements, so its size matches the list only if no two rows are taken for
    // the same route.
    const std::unordered_set<Route> set(distinct.begin(), distinct.end());
    EXPECT_EQ(set.size(), distinct.size());
}

TEST(Route, ServesAsAKeyOfHashedContainers) {
    std::unordered_map<Route, std::string> titles;
    // Two samples that compared equal would share one entry, and the map would end up smaller than
    // routeKindCount.
    for (const auto& route : routesOfEveryCase({.number = 5,
                             .year = 1,
                             .unit = 0,
                             .bookId = "x",
                             .courseCode = "c",
                             .examSubject = std::nullopt}))
        titles[route] = std::string(routeKindName(route.kind()));
    EXPECT_EQ(titles.size(), routeKindCount);

    // Freshly built equal routes find the entries.
    EXPECT_EQ(titles.at(Route::net3Ex(5)), "net3Ex");
    EXPECT_EQ(titles.at(Route::book("x")), "book");
    // The kind alone does not find an entry: 6 misses the stored net3Ex(5), and exam with a
    // subject misses the stored exam without one.
    EXPECT_EQ(titles.count(Route::net3Ex(6)), 0u);
    EXPECT_EQ(titles.count(Route::exam("chem")), 0u);
}

TEST(Route, ReadsBackItsPayloadAndNothingElse) {
    const auto course = Route::courseLesson("it1", 2, 5);
    EXPECT_EQ(course.courseCode(), "it1");
    EXPECT_EQ(course.year(), 2);
    EXPECT_EQ(course.lessonId(), 5);
    // An accessor for something the case does not carry answers with an empty text or 0 instead of
    // failing, so callers must check the kind to tell a missing number from a real 0.
    EXPECT_EQ(course.bookId(), "");
    EXPECT_EQ(course.unit(), 0);

    const auto german = Route::germanEx(2, 5);
    EXPECT_EQ(german.unit(), 2);
    EXPECT_EQ(german.exercise(), 5);
    // The 5 was given as an exercise, so it does not show up as a lesson id.
    EXPECT_EQ(german.lessonId(), 0);

    const auto english = Route::enEx(3, 9);
    EXPECT_EQ(english.year(), 3);
    EXPECT_EQ(english.lessonId(), 9);

    EXPECT_EQ(Route::mluvEx(9).grammarExercise(), 9);
    EXPECT_EQ(Route::mluvEx(9).lessonId(), 0);
    EXPECT_EQ(Route::bookPlot("red-fox").bookId(), "red-fox");
    EXPECT_EQ(Route::bookPlot("red-fox").courseCode(), "");
    EXPECT_EQ(Route::exam().examSubject(), std::nullopt);
    // An empty subject is still a subject: it reads back as an optional holding "", while exam()
    // reads back as nullopt.
    EXPECT_EQ(Route::exam("").examSubject(), std::optional<std::string_view>(""));
    // Numbers are not clamped or checked for range, so -4 comes back as -4.
    EXPECT_EQ(Route::netEx(-4).lessonId(), -4);
    EXPECT_EQ(Route::netEx(-4).year(), 0);
}

TEST(Route, WithoutPayloadBuildsOnlyCasesThatCarryNothing) {
    EXPECT_EQ(Route::withoutPayload(RouteKind::readingList), Route::readingList());
    EXPECT_EQ(Route::withoutPayload(RouteKind::net2Map), Route::net2Map());
    EXPECT_EQ(Route::withoutPayload(RouteKind::netLesson), std::nullopt);
    // The kind decides, not the value: exam() can be built without a subject, yet exam is refused
    // here because its kind can carry one.
    EXPECT_EQ(Route::withoutPayload(RouteKind::exam), std::nullopt);
}

} // namespace
} // namespace qb
