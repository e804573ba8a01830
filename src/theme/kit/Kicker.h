#pragma once

#include "ui/Node.h"

namespace qb {

// The small heading style over a card or a page: caption, semibold, spaced and upper-cased.
// The caller adds the colour.
ui::Node kicker(ui::Node text);

} // namespace qb
