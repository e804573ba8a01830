#pragma once

#include "core/content/Content.h"
#include "core/routes/Route.h"

#include <vector>

namespace qb::tour {

// One route of every case, in declaration order, whose payload names an item of the content
// (the first lesson of the case's list, the first open German unit, the first book, course,
// year and lesson), so that every route opens something to show.
std::vector<Route> routesOfEveryCase(const Content& content);

} // namespace qb::tour
