#include "routes/VideoBranches.h"

#include "routes/RouteStandIn.h"

namespace qb::branch {

ui::Node videos(AppModel& vm) {
    return routeStandIn(vm, Route::videos());
}

} // namespace qb::branch
