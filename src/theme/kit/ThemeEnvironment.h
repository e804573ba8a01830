#pragma once

#include "theme/Palette.h"

#include <optional>
#include <string>

namespace qb {

// The presentation values every screen reads from its environment. Where nobody set them a
// view draws in the light palette with that palette's accent.
struct PaletteKey {
    using Value = Palette;
    static Palette defaultValue() { return themePalette(ColorMode::light); }
};

struct AccentKey {
    using Value = Accent;
    static Accent defaultValue() { return themePalette(ColorMode::light).accent; }
};

// The small heading shown above a page title.
struct PageKickerKey {
    using Value = std::optional<std::string>;
    static Value defaultValue() { return std::nullopt; }
};

// The subject key of the route being shown, read by exercise screens.
struct StudySubjectKey {
    using Value = std::optional<std::string>;
    static Value defaultValue() { return std::nullopt; }
};

} // namespace qb
