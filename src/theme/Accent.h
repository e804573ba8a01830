#pragma once

#include "core/content/ColorMode.h"
#include "theme/Rgb.h"

namespace qb {

// The four colours made from one base colour for one tone.
struct Accent {
    Rgb solid;   // filled shapes
    Rgb onSolid; // text and glyphs on `solid`
    Rgb text;    // accent-coloured text on the page background
    Rgb soft;    // tinted backgrounds such as a selected chip

    friend bool operator==(const Accent&, const Accent&) = default;
};

// The background an accent is made against; repeats paper, surface and ink of a palette.
struct Tone {
    Rgb background;
    Rgb surface;
    Rgb ink;
    bool dark = false;
};

Tone lightTone();
Tone darkTone();
// The light tone for `light`, the dark tone for any other mode.
Tone toneFor(ColorMode mode);

// The first blend of `base` toward the tone's ink, in steps of 0.05 from the base itself,
// that reaches a contrast of 4.5 on the tone's background.
Rgb readable(Rgb base, const Tone& tone);

Accent makeAccent(Rgb base, const Tone& tone);

} // namespace qb
