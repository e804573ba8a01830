#pragma once

#include "ui/Node.h"

namespace qb {

// What the window shows until the app's root view is in place.
ui::Node placeholderScreen();

} // namespace qb
