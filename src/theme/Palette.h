#pragma once

#include "core/content/ColorMode.h"
#include "theme/Accent.h"
#include "theme/Rgb.h"

namespace qb {

// Every colour role of one colour mode.
struct Palette {
    Rgb paper;   // page background
    Rgb surface; // cards, list rows, quiet buttons, chips
    Rgb sunken;  // empty progress-bar track
    Rgb line;    // borders and list separators
    Rgb ink;     // primary text
    Rgb ink2;    // secondary text
    Rgb ink3;    // tertiary text, locked rows
    Accent accent;
    Rgb success;
    Rgb successSoft;
    Rgb error;
    Rgb errorSoft;
    Rgb warning;
    Rgb warningSoft;
    Rgb glowInner;
    Rgb glowOuter;
    Rgb onGlow;

    friend bool operator==(const Palette&, const Palette&) = default;
};

// A fresh palette of the mode: light for `light`, dark for `dark`.
Palette themePalette(ColorMode mode);

} // namespace qb
