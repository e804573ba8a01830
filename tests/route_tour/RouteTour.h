#pragma once

#include "app/QuillbrookApp.h"

namespace qb::tour {

// Reads page ids on standard input, one a line, and shows the route of each on the practice
// path of the running program: the route's stack, or the route alone where its stack is
// empty, set on the main queue. Each route shown counts one step; the step is drawn in the
// window (hidden, identifier "tour-step", text "step N") in the same frame as the route, and
// "shown <page id> <step>" goes to standard output. A page id that names no route is reported
// on standard error and the tour goes on. A few commands (see RouteTour.cpp) show what no route
// names: a tab's root, a root sheet, the other colour mode or language; each counts a step too
// and is answered "shown <command> <step>".
ProgramExtras startRouteTour(AppModel& model, ui::Window& window);

} // namespace qb::tour
