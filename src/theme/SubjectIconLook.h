#pragma once

#include "core/content/ColorMode.h"
#include "theme/Palette.h"
#include "theme/PhIcon.h"

#include <string_view>

namespace qb {

// The small subject tile: the subject's icon on its colour, or a lock when the subject is
// not available or not known.
struct SubjectIconLook {
    PhIcon glyph;
    Rgb glyphColor;
    Rgb fill;

    friend bool operator==(const SubjectIconLook&, const SubjectIconLook&) = default;
};

SubjectIconLook subjectIconLook(std::string_view key, bool open, ColorMode mode,
                                const Palette& palette);

} // namespace qb
