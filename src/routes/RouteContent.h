#pragma once

#include "core/routes/Route.h"
#include "ui/View.h"

namespace qb {

class AppModel;

// The screen of one route: the branch of the route's case, and nothing around it (the page's
// accent, kicker, subject key and background come from RouteDestination).
//
// Every case of RouteKind has one branch: a function in namespace qb::branch, declared in the
// header of its family (HubBranches.h, LessonListBranches.h, LessonBranches.h,
// ExerciseBranches.h, VideoBranches.h) and defined in the matching .cpp. A branch
// - gets the model and the route's payload, nothing else;
// - builds exactly one screen, giving it `vm` and the values its route's table lists, and adds
//   no title, toolbar, frame, background, padding or id of its own;
// - returns ui::Empty() where its table says a missing content item gives no view (a lesson
//   route whose lesson is missing: the page stays empty, with no message);
// - reads only what its table names and changes nothing of the model while it builds
//   (completion closures it hands to the screen change the model later).
// The screen keeps its state for as long as its page stays on the practice path: the page is
// identified by its depth and its route, so a later evaluation finds the same state slots, and
// pushing the route again after leaving it starts afresh.
// qb_routes links every feature area library that exists (CMakeLists.txt), so a new area
// needs no build edit here. A case added to RouteKind does not compile until it has a branch:
// the switch has no default.
struct RouteContent {
    AppModel* vm;
    Route route;

    ui::Node body(ui::ViewContext& context) const;
};

// The branch of `route`'s case, run with the model and the route's payload.
ui::Node routeScreen(AppModel& vm, const Route& route);

} // namespace qb
