#pragma once

#include "core/content/Content.h"
#include "core/routes/Route.h"

#include <string>
#include <vector>

namespace qb::tour {

// One route of every case, in declaration order, whose payload names an item of the content
// (the first lesson of the case's list, the first open German unit, the first book, course,
// year and lesson), so that every route opens something to show.
std::vector<Route> routesOfEveryCase(const Content& content);

// A text the page of `route` (one of routesOfEveryCase) must show, as the content words it in
// Czech: the lesson's title on a lesson or exercise page (a quiz's exercise title), the first
// lesson's title on a lesson list, the unit's, word set's, book's or course's words on theirs;
// empty where the page's words do not come from one content item (hubs, indexes).
std::string expectedText(const Content& content, const Route& route);

// The content lists those routes read that hold no item to open, by name ("hw3 lessons",
// "books"); such a route would open an empty page.
std::vector<std::string> emptyLists(const Content& content);

} // namespace qb::tour
