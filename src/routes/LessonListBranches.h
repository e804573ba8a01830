#pragma once

#include "core/routes/Route.h"
#include "ui/Node.h"

#include <cstdint>
#include <string_view>

namespace qb {

class AppModel;

// The lesson-list routes: the lessons of one subject year, of one year of a content course or
// of Czech grammar, and the exercises of one German unit.
// The branches of their cases (see RouteContent.h); each builds the screen of its route.
namespace branch {

// A subject-year map of RouteTables' year lists (netMap … cs4Map): LessonListScreen with the
// row's keys, rows by the row rule over its content list.
ui::Node yearList(AppModel& vm, RouteKind kind);
// Years 2 to 4 of networking and hardware (net2Map … hw4Map): ItYearList, which makes the rows.
ui::Node itYearList(AppModel& vm, RouteKind kind);
ui::Node deMap(AppModel& vm, std::int64_t year);
ui::Node enMap(AppModel& vm, std::int64_t year);
ui::Node unitMap(AppModel& vm, std::int64_t unitId);
ui::Node mluvnice(AppModel& vm);
ui::Node courseMap(AppModel& vm, std::string_view code, std::int64_t year);

} // namespace branch

} // namespace qb
