/*
 * Gives meaning to the two numbers and the text a Route stores. What each slot holds depends on
 * the payload shape of the case, so the accessors check the shape before reading a slot and
 * otherwise return 0 or an empty value. Converting to another case and hashing both rely on unused
 * slots being 0, false or empty, which the defaulted equality needs as well.
 */
#include "core/routes/Route.h"

namespace qb {

namespace {

bool carriesText(RoutePayload payload) {
    switch (payload) {
    case RoutePayload::examSubject:
    case RoutePayload::book:
    case RoutePayload::course:
    case RoutePayload::courseYear:
    case RoutePayload::courseYearLesson:
        return true;
    default:
        return false;
    }
}

// How many number slots the shape uses. They are filled from m_first on, so 1 means m_first alone.
// A shape with a new number must be added here, or as() would drop it.
int numberCount(RoutePayload payload) {
    switch (payload) {
    case RoutePayload::year:
    case RoutePayload::unit:
    case RoutePayload::lesson:
    case RoutePayload::grammarExercise:
    case RoutePayload::courseYear:
        return 1;
    case RoutePayload::yearLesson:
    case RoutePayload::unitExercise:
    case RoutePayload::courseYearLesson:
        return 2;
    default:
        return 0;
    }
}

} // namespace

std::optional<Route> Route::withoutPayload(RouteKind kind) {
    if (routePayload(kind) != RoutePayload::none)
        return std::nullopt;
    return Route(kind);
}

std::int64_t Route::year() const {
    switch (payload()) {
    case RoutePayload::year:
    case RoutePayload::yearLesson:
    case RoutePayload::courseYear:
    case RoutePayload::courseYearLesson:
        return m_first;
    default:
        return 0;
    }
}

// The lesson id comes second when a year precedes it, and first when it stands alone.
std::int64_t Route::lessonId() const {
    switch (payload()) {
    case RoutePayload::lesson:
        return m_first;
    case RoutePayload::yearLesson:
    case RoutePayload::courseYearLesson:
        return m_second;
    default:
        return 0;
    }
}

std::int64_t Route::unit() const {
    const auto shape = payload();
    return shape == RoutePayload::unit || shape == RoutePayload::unitExercise ? m_first : 0;
}

std::int64_t Route::exercise() const {
    return payload() == RoutePayload::unitExercise ? m_second : 0;
}

std::int64_t Route::grammarExercise() const {
    return payload() == RoutePayload::grammarExercise ? m_first : 0;
}

// The view points into this route's own text, so it must not be used after the route is gone or
// changed; the other text accessors work the same way.
std::string_view Route::bookId() const {
    return payload() == RoutePayload::book ? std::string_view(m_text) : std::string_view();
}

std::string_view Route::courseCode() const {
    const auto shape = payload();
    const bool isCourse = shape == RoutePayload::course || shape == RoutePayload::courseYear ||
                          shape == RoutePayload::courseYearLesson;
    return isCourse ? std::string_view(m_text) : std::string_view();
}

std::optional<std::string_view> Route::examSubject() const {
    // The flag, not the length, decides: a subject that is present but empty comes back as an
    // empty text rather than as nothing.
    if (payload() != RoutePayload::examSubject || !m_hasText)
        return std::nullopt;
    return std::string_view(m_text);
}

Route Route::as(RouteKind kind) const {
    // Payload shapes nest: each ancestor carries a leading part of its descendant's payload
    // (course code, then year, then lesson id), so dropping the tail is all there is to do.
    const auto shape = routePayload(kind);
    // Slots are copied by place, not by meaning, so the target's payload must be a leading part of
    // this one. From course "it1", year 2, lesson 12, a courseYear case keeps "it1" and 2, and its
    // second number becomes 0.
    const int numbers = numberCount(shape);
    if (carriesText(shape))
        return Route(kind, m_text, m_hasText, numbers > 0 ? m_first : 0,
                     numbers > 1 ? m_second : 0);
    return Route(kind, numbers > 0 ? m_first : 0, numbers > 1 ? m_second : 0);
}

std::size_t Route::hash() const noexcept {
    // Starting from the case lets routes with equal payloads but different cases hash differently.
    std::size_t seed = static_cast<std::size_t>(m_kind);
    const auto combine = [&seed](std::size_t value) {
        // The shifted seed makes the order count, so the numbers 1, 2 and 2, 1 are mixed
        // differently.
        seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    };
    // Components the case does not carry are 0 or empty, so hashing all of them in payload
    // order stays consistent with equality.
    combine(m_hasText);
    combine(std::hash<std::string>{}(m_text));
    combine(std::hash<std::int64_t>{}(m_first));
    combine(std::hash<std::int64_t>{}(m_second));
    return seed;
}

} // namespace qb
