#pragma once

#include "ui/Node.h"

#include <optional>
#include <string>

namespace qb {

// A page of the review screens that is not an exercise: its title and subtitle in the bar.
// The tab bar stays; the exercise pages (the drill, the running exam) hide it.
ui::Node reviewScreen(ui::Node page, std::string title, const std::optional<std::string>& subtitle);

// The small heading above a card's content: caption, semibold, spaced capitals.
ui::Node kickerText(std::string text);

} // namespace qb
