#pragma once

#include "core/content/ColorMode.h"
#include "theme/Accent.h"

#include <string_view>

namespace qb {

// The accent of a subject style in the tone of the colour mode; `fallback` (the palette's
// accent) when no style has that key.
Accent subjectAccentOr(std::string_view styleKey, ColorMode mode, const Accent& fallback);

} // namespace qb
