#pragma once

#include "core/routes/Route.h"
#include "ui/Node.h"

namespace qb {

class AppModel;

// Holds the place of a route's screen until its feature area builds it: the page id as the
// page's title and text. It carries the accessibility identifier "stand-in", so tests can see
// which routes still show it.
ui::Node routeStandIn(const AppModel& vm, const Route& route);

inline constexpr const char* routeStandInIdentifier = "stand-in";

} // namespace qb
