#pragma once

#include "theme/PhIcon.h"

#include <string_view>

namespace qb {

// The icon of a school type's icon key, compared exactly; an unknown or empty key gives the
// graduation cap.
PhIcon schoolTypeIcon(std::string_view key);

} // namespace qb
