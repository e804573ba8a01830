#pragma once

#include "ui/Node.h"

#include <optional>
#include <string>

namespace qb {

// The page's navigation subtitle when `text` is present and not empty; otherwise the view
// unchanged.
ui::Node navSubtitle(ui::Node view, const std::optional<std::string>& text);

// A detail page: a small inline title, the optional subtitle and no tab bar while it is shown.
ui::Node detailScreen(ui::Node view, std::string title, const std::optional<std::string>& subtitle);

} // namespace qb
