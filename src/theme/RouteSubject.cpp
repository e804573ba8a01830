/*
 * Finds a page's subject style from the first route of its stack, so deeper pages share the style
 * of the hub or course they sit under. A course supplies its code as the subject key, and a hub
 * gets a fixed key from hubSubjectKey. subjectStyle then looks the key up.
 */
#include "theme/RouteSubject.h"

namespace qb {

namespace {

// Each key has to match one in the subject style table exactly, or the hub gets no style.
std::optional<std::string_view> hubSubjectKey(RouteKind hub) {
    switch (hub) {
    case RouteKind::deHome:
        return "de";
    case RouteKind::netYears:
        return "wifi";
    case RouteKind::hwYears:
        return "chip";
    case RouteKind::onYears:
        return "people";
    case RouteKind::enYears:
        return "uk";
    case RouteKind::sciMap:
        return "flask";
    case RouteKind::matYears:
        return "function";
    case RouteKind::fyzYears:
        return "bolt";
    case RouteKind::tgYears:
        return "ruler";
    case RouteKind::pgYears:
        return "brush";
    case RouteKind::swYears:
        return "apps";
    case RouteKind::csYears:
        return "code";
    case RouteKind::czechMap:
        return "cz";
    // A new hub kind lands here silently until it gets its own case.
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<Subject> routeSubject(const Route& route) {
    std::vector<Route> stack = route.stack();
    if (stack.empty()) {
        return std::nullopt;
    }
    // Refers into the local stack, so that vector has to stay a named variable.
    const Route& first = stack.front();
    if (first.kind() == RouteKind::courseYears) {
        // A code without a style gives no subject; the hub keys are not tried.
        return subjectStyle(first.courseCode());
    }
    if (auto key = hubSubjectKey(first.kind())) {
        return subjectStyle(*key);
    }
    return std::nullopt;
}

} // namespace qb
