#pragma once

#include "core/content/ColorMode.h"
#include "core/content/UiLang.h"
#include "theme/Rgb.h"

#include <array>
#include <string_view>

namespace qb {

// The short day names of the sample streak week, Monday first.
const std::array<std::string_view, 7>& weekDayLabels(UiLang lang);

// The colour of the frozen day: a clear ice blue, lighter on the dark page.
Srgb iceSolid(ColorMode mode);

} // namespace qb
