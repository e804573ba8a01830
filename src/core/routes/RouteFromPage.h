#pragma once

#include "core/routes/Route.h"

#include <optional>
#include <string_view>

namespace qb {

// Reads a page id back into its route. The id is taken exactly as it is (no trimming, no
// change of case); anything that is not a page id gives nothing. Pure and thread-safe.
std::optional<Route> routeFromPage(std::string_view page);

} // namespace qb
