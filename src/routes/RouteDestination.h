#pragma once

#include "core/routes/Route.h"
#include "ui/View.h"

namespace qb {

class AppModel;

// The page of a route pushed on the practice path: the route's screen (RouteContent) with the
// route's accent, its tint, the page kicker and the study subject key in the environment, on
// the paper background. It adds no content of its own. Coming into view, it makes its route
// the model's active route.
struct RouteDestination {
    AppModel* vm;
    Route route;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
