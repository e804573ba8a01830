/*
 * Checks the stack of screens that leads to a route, ordered from the subject's first screen to
 * the route itself. A table gives whole stacks for chosen routes, and two further tests check
 * rules over one route of every case. Those rules cover the first and last screen, the depth, the
 * agreement of each ancestor's own stack with the start of this one, and the lesson that stands
 * before an exercise. The expected subject is worked out from the name of the case, so a route
 * with a new name prefix needs an entry there.
 */
#include "core/routes/Route.h"
#include "core/routes/RouteSamples.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

struct StackCase {
    Route route;
    // Root first and the route itself last; empty for screens that have nothing to be stacked on.
    std::vector<Route> stack;
};

// Ancestors take over the part of the payload they need: the exercise courseEx("it1", 2, 5) lies
// above the lesson with all three values, the map with the code and year, and the course with the
// code alone. German exercises keep only the unit on the way up, so germanEx(2, 5) lies above
// unitMap(2).
TEST(RouteStack, LeadsThroughTheScreensALearnerTapsThrough) {
    const std::vector<StackCase> cases{
        {Route::welcome(), {}},
        {Route::subjects(), {}},
        {Route::stats(), {}},
        {Route::videos(), {Route::videos()}},
        {Route::mistakes(), {Route::mistakes()}},
        {Route::exam("chem"), {Route::exam("chem")}},
        {Route::netYears(), {Route::netYears()}},
        {Route::netEx(5),
         {Route::netYears(), Route::netMap(), Route::netLesson(5), Route::netEx(5)}},
        {Route::net3Ex(2),
         {Route::netYears(), Route::net3Map(), Route::net3Lesson(2), Route::net3Ex(2)}},
        {Route::hw4Lesson(8), {Route::hwYears(), Route::hw4Map(), Route::hw4Lesson(8)}},
        {Route::lit4Ex(1),
         {Route::czechMap(), Route::litYears(), Route::lit4Map(), Route::lit4Lesson(1),
          Route::lit4Ex(1)}},
        {Route::litYears(), {Route::czechMap(), Route::litYears()}},
        {Route::roadmap(), {Route::deHome(), Route::roadmap()}},
        {Route::vocab(0), {Route::deHome(), Route::roadmap(), Route::unitMap(0), Route::vocab(0)}},
        {Route::germanEx(2, 5),
         {Route::deHome(), Route::roadmap(), Route::unitMap(2), Route::germanEx(2, 5)}},
        {Route::deEx(2, 7),
         {Route::deHome(), Route::deMap(2), Route::deLesson(2, 7), Route::deEx(2, 7)}},
        {Route::enEx(3, 2),
         {Route::enYears(), Route::enMap(3), Route::enLesson(3, 2), Route::enEx(3, 2)}},
        {Route::cs2Lesson(3), {Route::csYears(), Route::cs2Map(), Route::cs2Lesson(3)}},
        {Route::mat0Ex(4),
         {Route::matYears(), Route::mat0Map(), Route::mat0Lesson(4), Route::mat0Ex(4)}},
        {Route::matEx(4),
         {Route::matYears(), Route::matMap(), Route::matLesson(4), Route::matEx(4)}},
        {Route::bioEx(6), {Route::sciMap(), Route::bioMap(), Route::bioLesson(6), Route::bioEx(6)}},
        {Route::mluvEx(9), {Route::czechMap(), Route::mluvnice(), Route::mluvEx(9)}},
        {Route::book("1984"), {Route::czechMap(), Route::readingList(), Route::book("1984")}},
        {Route::bookPlot("1984"),
         {Route::czechMap(), Route::readingList(), Route::book("1984"), Route::bookPlot("1984")}},
        {Route::courseYears("it1"), {Route::courseYears("it1")}},
        {Route::courseEx("it1", 2, 5),
         {Route::courseYears("it1"), Route::courseMap("it1", 2), Route::courseLesson("it1", 2, 5),
          Route::courseEx("it1", 2, 5)}},
    };
    // Prints the route through PrintTo, so that a failure names the case and its payload.
    for (const auto& [route, stack] : cases)
        EXPECT_EQ(route.stack(), stack) << testing::PrintToString(route);
}

// The first route of a stack by the case's name: it decides the subject style of the page.
RouteKind expectedRoot(std::string_view name) {
    // The first matching prefix wins. No entry is the start of another, so their order does not
    // matter now; a new prefix such as "c" would have to come after the longer ones.
    const std::vector<std::pair<std::string_view, RouteKind>> prefixes{
        {"de", RouteKind::deHome},         {"roadmap", RouteKind::deHome},
        {"unitMap", RouteKind::deHome},    {"germanEx", RouteKind::deHome},
        {"vocab", RouteKind::deHome},      {"lit", RouteKind::czechMap},
        {"mluv", RouteKind::czechMap},     {"book", RouteKind::czechMap},
        {"reading", RouteKind::czechMap},  {"czech", RouteKind::czechMap},
        {"chem", RouteKind::sciMap},       {"bio", RouteKind::sciMap},
        {"sci", RouteKind::sciMap},        {"mat", RouteKind::matYears},
        {"net", RouteKind::netYears},      {"hw", RouteKind::hwYears},
        {"on", RouteKind::onYears},        {"en", RouteKind::enYears},
        {"fyz", RouteKind::fyzYears},      {"tg", RouteKind::tgYears},
        {"pg", RouteKind::pgYears},        {"sw", RouteKind::swYears},
        {"cs", RouteKind::csYears},        {"course", RouteKind::courseYears},
        {"mistakes", RouteKind::mistakes}, {"videos", RouteKind::videos},
        {"exam", RouteKind::exam},
    };
    for (const auto& [prefix, root] : prefixes) {
        if (name.starts_with(prefix))
            return root;
    }
    // Reports a failure without ending the test, so the caller's loop goes on and names every case
    // that lacks an entry.
    ADD_FAILURE() << "no root expected for " << name;
    return RouteKind::welcome;
}

TEST(RouteStack, EveryStackStartsAtItsSubjectAndEndsWithTheRoute) {
    // The first set has ordinary values, the second a negative number, zeros and empty texts. The
    // shape of a stack must not depend on whether the values could be read back from a page.
    const std::vector<SampleValues> payloads{
        {.number = 5,
         .year = 2,
         .unit = 3,
         .bookId = "red-fox",
         .courseCode = "it1",
         .examSubject = "chem"},
        {.number = -1,
         .year = 0,
         .unit = 0,
         .bookId = "",
         .courseCode = "",
         .examSubject = std::nullopt},
    };
    for (const auto& values : payloads) {
        for (const auto& route : routesOfEveryCase(values)) {
            const auto name = routeKindName(route.kind());
            const auto stack = route.stack();
            // These three have an empty stack, and the checks below would call back() and front()
            // on it, which is undefined.
            if (name == "welcome" || name == "subjects" || name == "stats") {
                EXPECT_TRUE(stack.empty()) << name;
                continue;
            }
            // Stops the test for the same reason when another route unexpectedly has no stack.
            ASSERT_FALSE(stack.empty()) << name;
            EXPECT_EQ(stack.back(), route) << name;
            // Only the kind is compared, because a root can carry a payload: the root of a course
            // is courseYears with its code.
            EXPECT_EQ(stack.front().kind(), expectedRoot(name)) << name;

            // Only the exercises of Czech literature are five deep.
            const bool litExercise = name.starts_with("lit") && name.ends_with("Ex");
            EXPECT_LE(stack.size(), litExercise ? 5u : 4u) << name;
            // Together with the limit above this is exact: a literature exercise has five screens,
            // as in czechMap, litYears, lit4Map, lit4Lesson, lit4Ex, and no other route reaches
            // five.
            EXPECT_EQ(stack.size() == 5, litExercise) << name;

            // Each ancestor has its own stack as the start of this one, payload included.
            for (std::size_t i = 0; i < stack.size(); ++i) {
                // Takes the first i + 1 screens. For netEx(5) and i = 1 that is netYears and
                // netMap, which must be the whole stack of netMap.
                const std::vector<Route> prefix(stack.begin(), stack.begin() + i + 1);
                EXPECT_EQ(stack[i].stack(), prefix) << name << " at " << i;
            }
        }
    }
}

TEST(RouteStack, ReachesEveryExerciseThroughItsLesson) {
    // The lesson id, year and unit all differ, so a value taken from the wrong component shows up.
    for (const auto& route : routesOfEveryCase({.number = 8,
                             .year = 3,
                             .unit = 0,
                             .bookId = "b",
                             .courseCode = "c",
                             .examSubject = std::nullopt})) {
        const auto name = routeKindName(route.kind());
        // These two exercises have no lesson screen before them: germanEx follows unitMap and
        // mluvEx follows mluvnice.
        if (!name.ends_with("Ex") || name == "germanEx" || name == "mluvEx")
            continue;
        const auto stack = route.stack();
        // The next line reads the last but one element, and size() - 2 would wrap around on a
        // shorter stack.
        ASSERT_GE(stack.size(), 2u) << name;
        const Route& lesson = stack[stack.size() - 2];
        // Swaps the ending to get the expected name: "net3Ex" loses its last two characters and
        // becomes "net3Lesson".
        std::string lessonName(name.substr(0, name.size() - 2));
        lessonName += "Lesson";
        EXPECT_EQ(routeKindName(lesson.kind()), lessonName);
        // The samples pass 8 as the exercise's number, and the lesson before it must carry the
        // same one.
        EXPECT_EQ(lesson.lessonId(), 8) << name;
        // For exercises with a year, such as enEx(3, 8), this catches a lesson of another year;
        // the course code is compared in the same way.
        EXPECT_EQ(lesson.year(), route.year()) << name;
        EXPECT_EQ(lesson.courseCode(), route.courseCode()) << name;
    }
}

} // namespace
} // namespace qb
