#pragma once

#include "ui/Node.h"

namespace qb {

class AppModel;

// The video hub route.
// One function per branch (see RouteContent.h); each builds the screen of its route.
namespace branch {

ui::Node videos(AppModel& vm);

} // namespace branch

} // namespace qb
