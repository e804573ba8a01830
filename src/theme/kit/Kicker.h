#pragma once

#include "ui/Node.h"

namespace qb {

// The small heading style above titles: caption, semibold, letter tracking 1.2, upper case.
// The caller adds the colour.
ui::Node kicker(ui::Node view);

} // namespace qb
