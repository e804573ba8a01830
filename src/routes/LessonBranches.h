#pragma once

#include "core/routes/Route.h"
#include "ui/Node.h"

#include <cstdint>
#include <string_view>

namespace qb {

class AppModel;

// The lesson routes: slide lessons, IT course lessons and programming lessons.
// The branches of their cases (see RouteContent.h); each builds the screen of its route, or no
// view when the lesson it looks up is missing.
namespace branch {

// A slide lesson of RouteTables' slide lessons (netLesson … sw4Lesson): SlidesScreen of the
// lesson, leaving for the exercise of the same id.
ui::Node slideLesson(AppModel& vm, RouteKind kind, std::int64_t id);
// Years 2 to 4 of networking and hardware (net2Lesson … hw4Lesson): ItSlides, which looks its
// lesson up.
ui::Node itLesson(AppModel& vm, RouteKind kind, std::int64_t id);
// A programming lesson (csLesson … cs4Lesson) whose every run marks its key.
ui::Node codeLesson(AppModel& vm, RouteKind kind, std::int64_t id);
ui::Node deLesson(AppModel& vm, std::int64_t year, std::int64_t id);
ui::Node enLesson(AppModel& vm, std::int64_t year, std::int64_t id);
ui::Node courseLesson(AppModel& vm, std::string_view code, std::int64_t year, std::int64_t id);

} // namespace branch

} // namespace qb
