/*
 * Lists the routes from the start of the stack down to this one, by following the parent positions
 * in the case table upwards and then turning the collected order round.
 */
#include "core/routes/Route.h"
#include "core/routes/RouteCaseInfo.h"

#include <algorithm>

namespace qb {

std::vector<Route> Route::stack() const {
    int parent = routeCaseInfo(m_kind).parent;
    if (parent == routeHasEmptyStack)
        return {};
    std::vector<Route> routes;
    routes.reserve(5);
    routes.push_back(*this);
    while (parent >= 0) {
        const auto kind = static_cast<RouteKind>(parent);
        routes.push_back(as(kind));
        parent = routeCaseInfo(kind).parent;
    }
    std::reverse(routes.begin(), routes.end());
    return routes;
}

} // namespace qb
