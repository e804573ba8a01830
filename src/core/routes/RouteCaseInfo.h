#pragma once

#include "core/routes/Route.h"

#include <string_view>

namespace qb {

// The facts of one case of Route, as the case table lists them.
struct RouteCaseInfo {
    std::string_view name;
    RoutePayload payload;
    // The page id of a case without payload, or the text before the number of a case that
    // carries a single lesson or grammar exercise id; empty otherwise.
    std::string_view stem;
    // The position of the case one step up the stack, or one of the two values below.
    int parent;
};

inline constexpr int routeStartsStack = -1; // the route is the first of its own stack
inline constexpr int routeHasEmptyStack = -2;

const RouteCaseInfo& routeCaseInfo(RouteKind kind);

} // namespace qb
