#pragma once

#include "core/routes/RouteCases.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qb {

// The cases of Route, in declaration order.
enum class RouteKind : std::uint8_t {
#define QB_ROUTE_KIND(name, payload, stem, parent) name,
    QB_ENUMERATE_ROUTES(QB_ROUTE_KIND)
#undef QB_ROUTE_KIND
};

#define QB_ROUTE_COUNT_ONE(name, payload, stem, parent) +1
inline constexpr std::size_t routeKindCount = 0 QB_ENUMERATE_ROUTES(QB_ROUTE_COUNT_ONE);
#undef QB_ROUTE_COUNT_ONE

// What a case carries, component by component. Numbers are signed 64-bit.
enum class RoutePayload : std::uint8_t {
    none,
    examSubject,      // an optional subject key
    year,             // a German or English year
    yearLesson,       // year, lesson id
    unit,             // the id of a German unit (word set)
    unitExercise,     // unit id, the exercise's number within the unit
    lesson,           // a lesson id
    grammarExercise,  // the id of a Czech grammar exercise
    book,             // a book id
    course,           // a course code
    courseYear,       // course code, year
    courseYearLesson, // course code, year, lesson id
};

std::string_view routeKindName(RouteKind kind);
RoutePayload routePayload(RouteKind kind);

// One destination of the practice tab: a case and its payload. A plain value: routes compare
// equal when case and payload are equal, and hash accordingly (std::hash below).
class Route {
public:
    // One factory per case, named after it: Route::netLesson(12), Route::courseMap("it1", 2).
#define QB_ROUTE_FACTORY_none(name)                                                                \
    static Route name() {                                                                          \
        return Route(RouteKind::name);                                                             \
    }
#define QB_ROUTE_FACTORY_examSubject(name)                                                         \
    static Route name(std::optional<std::string> subject = std::nullopt) {                         \
        const bool hasSubject = subject.has_value();                                               \
        return Route(RouteKind::name, std::move(subject).value_or(std::string()), hasSubject);     \
    }
#define QB_ROUTE_FACTORY_year(name)                                                                \
    static Route name(std::int64_t yearNumber) {                                                   \
        return Route(RouteKind::name, yearNumber);                                                 \
    }
#define QB_ROUTE_FACTORY_yearLesson(name)                                                          \
    static Route name(std::int64_t yearNumber, std::int64_t lesson) {                              \
        return Route(RouteKind::name, yearNumber, lesson);                                         \
    }
#define QB_ROUTE_FACTORY_unit(name)                                                                \
    static Route name(std::int64_t unitId) {                                                       \
        return Route(RouteKind::name, unitId);                                                     \
    }
#define QB_ROUTE_FACTORY_unitExercise(name)                                                        \
    static Route name(std::int64_t unitId, std::int64_t exerciseNumber) {                          \
        return Route(RouteKind::name, unitId, exerciseNumber);                                     \
    }
#define QB_ROUTE_FACTORY_lesson(name)                                                              \
    static Route name(std::int64_t lesson) {                                                       \
        return Route(RouteKind::name, lesson);                                                     \
    }
#define QB_ROUTE_FACTORY_grammarExercise(name)                                                     \
    static Route name(std::int64_t exerciseId) {                                                   \
        return Route(RouteKind::name, exerciseId);                                                 \
    }
#define QB_ROUTE_FACTORY_book(name)                                                                \
    static Route name(std::string book) {                                                          \
        return Route(RouteKind::name, std::move(book), true);                                      \
    }
#define QB_ROUTE_FACTORY_course(name)                                                              \
    static Route name(std::string code) {                                                          \
        return Route(RouteKind::name, std::move(code), true);                                      \
    }
#define QB_ROUTE_FACTORY_courseYear(name)                                                          \
    static Route name(std::string code, std::int64_t yearNumber) {                                 \
        return Route(RouteKind::name, std::move(code), true, yearNumber);                          \
    }
#define QB_ROUTE_FACTORY_courseYearLesson(name)                                                    \
    static Route name(std::string code, std::int64_t yearNumber, std::int64_t lesson) {            \
        return Route(RouteKind::name, std::move(code), true, yearNumber, lesson);                  \
    }
#define QB_ROUTE_FACTORY(name, payload, stem, parent) QB_ROUTE_FACTORY_##payload(name)
    QB_ENUMERATE_ROUTES(QB_ROUTE_FACTORY)
#undef QB_ROUTE_FACTORY
#undef QB_ROUTE_FACTORY_none
#undef QB_ROUTE_FACTORY_examSubject
#undef QB_ROUTE_FACTORY_year
#undef QB_ROUTE_FACTORY_yearLesson
#undef QB_ROUTE_FACTORY_unit
#undef QB_ROUTE_FACTORY_unitExercise
#undef QB_ROUTE_FACTORY_lesson
#undef QB_ROUTE_FACTORY_grammarExercise
#undef QB_ROUTE_FACTORY_book
#undef QB_ROUTE_FACTORY_course
#undef QB_ROUTE_FACTORY_courseYear
#undef QB_ROUTE_FACTORY_courseYearLesson

    // The route of a case without payload; nothing for a case that carries one.
    static std::optional<Route> withoutPayload(RouteKind kind);

    RouteKind kind() const {
        return m_kind;
    }
    RoutePayload payload() const {
        return routePayload(m_kind);
    }

    // Payload components. A component the case does not carry reads as 0 or the empty text.
    std::int64_t year() const;
    std::int64_t lessonId() const;
    std::int64_t unit() const;
    std::int64_t exercise() const;
    std::int64_t grammarExercise() const;
    std::string_view bookId() const;
    std::string_view courseCode() const;
    std::optional<std::string_view> examSubject() const;

    // The page id: the textual form of the route in content, search hits and videos.
    std::string page() const;

    // The routes that lead here, outermost first, ending with this route; empty for the
    // tab roots `welcome`, `subjects` and `stats`.
    std::vector<Route> stack() const;

    std::size_t hash() const noexcept;

    bool operator==(const Route&) const = default;

private:
    explicit Route(RouteKind kind, std::int64_t first = 0, std::int64_t second = 0)
        : m_kind(kind), m_first(first), m_second(second) {
    }
    Route(RouteKind kind, std::string text, bool hasText, std::int64_t first = 0,
          std::int64_t second = 0)
        : m_kind(kind), m_hasText(hasText), m_first(first), m_second(second),
          m_text(std::move(text)) {
    }

    // This route's payload carried over to another case, keeping only what that case holds.
    Route as(RouteKind kind) const;

    // Components the case does not carry are always 0, false or empty, so that the defaulted
    // equality compares exactly case and payload.
    RouteKind m_kind;
    bool m_hasText = false; // tells an absent exam subject from an empty one
    std::int64_t m_first = 0;
    std::int64_t m_second = 0;
    std::string m_text;
};

} // namespace qb

template <>
struct std::hash<qb::Route> {
    std::size_t operator()(const qb::Route& route) const noexcept { return route.hash(); }
};
