/*
 * Gives the route tests a readable printout of a route and a way to build one route of each case
 * from a single set of values. The printer sits in the namespace of Route because GoogleTest finds
 * it there by argument-dependent lookup. The builder expands the route list macro, and for each
 * entry the payload name picks the helper that passes the right values to the factory function. A
 * new kind of payload therefore needs a branch in the printer and a helper of the same name.
 */
#pragma once

#include "core/routes/Route.h"

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace qb {

// Shows routes in failure messages as `netLesson(12)` or `courseMap("it1", 2)`.
inline void PrintTo(const Route& route, std::ostream* out) {
    *out << routeKindName(route.kind());
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // out a payload added later. Each branch reads only the components its payload has.
    switch (route.payload()) {
    case RoutePayload::none:
        return;
    case RoutePayload::examSubject:
        // An exam without a subject prints as exam(none), which keeps it apart from an empty
        // subject, printed as exam("").
        if (const auto subject = route.examSubject())
            *out << "(\"" << *subject << "\")";
        else
            *out << "(none)";
        return;
    case RoutePayload::year:
        *out << '(' << route.year() << ')';
        return;
    case RoutePayload::yearLesson:
        *out << '(' << route.year() << ", " << route.lessonId() << ')';
        return;
    case RoutePayload::unit:
        *out << '(' << route.unit() << ')';
        return;
    case RoutePayload::unitExercise:
        *out << '(' << route.unit() << ", " << route.exercise() << ')';
        return;
    case RoutePayload::lesson:
        *out << '(' << route.lessonId() << ')';
        return;
    case RoutePayload::grammarExercise:
        *out << '(' << route.grammarExercise() << ')';
        return;
    case RoutePayload::book:
        *out << "(\"" << route.bookId() << "\")";
        return;
    case RoutePayload::course:
        *out << "(\"" << route.courseCode() << "\")";
        return;
    case RoutePayload::courseYear:
        *out << "(\"" << route.courseCode() << "\", " << route.year() << ')';
        return;
    case RoutePayload::courseYearLesson:
        *out << "(\"" << route.courseCode() << "\", " << route.year() << ", " << route.lessonId()
             << ')';
        return;
    }
}

// The largest payload number a route can carry; the edge that the numeric cases probe.
inline constexpr auto maxNumber = std::numeric_limits<std::int64_t>::max();

// The payload components of sample routes.
struct SampleValues {
    // One number serves all these roles, so an exercise and its lesson get the same id in the
    // samples.
    std::int64_t number = 0; // lesson ids, exercises, grammar exercises
    std::int64_t year = 1;
    // Stored form, one less than the page shows: 0 is written as "unit1".
    std::int64_t unit = 0;
    std::string bookId;
    std::string courseCode;
    std::optional<std::string> examSubject;
};

namespace samples {
// The values go unused, but the parameter keeps the call the same for every helper, as the macro
// below needs.
inline Route none(Route (*make)(), const SampleValues&) {
    return make();
}
// The subject is always passed, even when it holds nothing, because a call through a function
// pointer cannot use default arguments.
inline Route examSubject(Route (*make)(std::optional<std::string>), const SampleValues& v) {
    return make(v.examSubject);
}
inline Route year(Route (*make)(std::int64_t), const SampleValues& v) {
    return make(v.year);
}
inline Route yearLesson(Route (*make)(std::int64_t, std::int64_t), const SampleValues& v) {
    return make(v.year, v.number);
}
inline Route unit(Route (*make)(std::int64_t), const SampleValues& v) {
    return make(v.unit);
}
// The first argument is the unit and the second the exercise; both have the same type, so the
// compiler would not notice a swap.
inline Route unitExercise(Route (*make)(std::int64_t, std::int64_t), const SampleValues& v) {
    return make(v.unit, v.number);
}
inline Route lesson(Route (*make)(std::int64_t), const SampleValues& v) {
    return make(v.number);
}
inline Route grammarExercise(Route (*make)(std::int64_t), const SampleValues& v) {
    return make(v.number);
}
inline Route book(Route (*make)(std::string), const SampleValues& v) {
    return make(v.bookId);
}
inline Route course(Route (*make)(std::string), const SampleValues& v) {
    return make(v.courseCode);
}
inline Route courseYear(Route (*make)(std::string, std::int64_t), const SampleValues& v) {
    return make(v.courseCode, v.year);
}
inline Route courseYearLesson(Route (*make)(std::string, std::int64_t, std::int64_t),
                              const SampleValues& v) {
    return make(v.courseCode, v.year, v.number);
}
} // namespace samples

// One route of every case, in declaration order, built with the given payload components.
inline std::vector<Route> routesOfEveryCase(const SampleValues& values) {
    std::vector<Route> routes;
// An entry with the name netLesson and the payload lesson becomes
// routes.push_back(samples::lesson(&Route::netLesson, values)). The stem and the parent are not
// used here, but the list passes four arguments. A payload without a helper in samples does not
// compile.
#define QB_SAMPLE_ROUTE(name, payload, stem, parent)                                               \
    routes.push_back(samples::payload(&Route::name, values));
    QB_ENUMERATE_ROUTES(QB_SAMPLE_ROUTE)
#undef QB_SAMPLE_ROUTE
    return routes;
}

} // namespace qb
