#pragma once

#include "core/content/ColorMode.h"
#include "ui/Node.h"

namespace qb {

// Gives a node the theme of a colour mode: the palette and its accent in the environment, the
// accent as the tint of every control, and the window's colour scheme. The root view sets it
// on the tabs and again on each sheet's content.
ui::Node themed(ui::Node content, ColorMode mode);

} // namespace qb
