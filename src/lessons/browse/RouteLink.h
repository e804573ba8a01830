#pragma once

#include "core/routes/Route.h"
#include "ui/Node.h"

namespace qb {

class AppModel;

// A row or card that opens `route` on the practice path, as a navigation link in a screen of
// the practice tab does.
ui::Node routeLink(AppModel& vm, Route route, ui::Node label);

// Appends `route` to the practice path at once.
void pushRoute(AppModel& vm, const Route& route);

} // namespace qb
