/*
 * Keeps the facts of each route kind in one compile-time table expanded from the route list and
 * answers lookups by the kind's numeric value, so the list must follow the order of the enum.
 */
#include "core/routes/RouteCaseInfo.h"

#include <array>

namespace qb {

namespace {

using enum RouteKind;

// The names the case table uses for the two kinds of stack start.
constexpr int root = routeStartsStack;
constexpr int emptyStack = routeHasEmptyStack;

constexpr int parentIndex(RouteKind kind) {
    return static_cast<int>(kind);
}
// Lets a row give root or emptyStack as its parent; both are negative, so neither is mistaken for
// a position.
constexpr int parentIndex(int startOfStack) {
    return startOfStack;
}

constexpr std::array<RouteCaseInfo, routeKindCount> cases{{
#define QB_ROUTE_CASE_INFO(name, payload, stem, parent)                                            \
    {#name, RoutePayload::payload, stem, parentIndex(parent)},
    QB_ENUMERATE_ROUTES(QB_ROUTE_CASE_INFO)
#undef QB_ROUTE_CASE_INFO
}};

} // namespace

const RouteCaseInfo& routeCaseInfo(RouteKind kind) {
    return cases[static_cast<std::size_t>(kind)];
}

std::string_view routeKindName(RouteKind kind) {
    return routeCaseInfo(kind).name;
}

RoutePayload routePayload(RouteKind kind) {
    return routeCaseInfo(kind).payload;
}

} // namespace qb
