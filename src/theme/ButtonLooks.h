#pragma once

#include "theme/Motion.h"
#include "theme/Palette.h"

#include <optional>

namespace qb {

// What a button looks like in one state, resolved from the palette and accent.
struct ButtonLook {
    Rgb text;
    Rgb fill;
    std::optional<Rgb> border; // drawn inside the shape
    double borderWidth = 0;
    double paddingH = 0;
    double paddingV = 0;
    double cornerRadius = 0;
    double opacity = 1;
    double scale = 1;
    std::optional<MotionTiming> pressAnimation; // how changes of the pressed state animate

    friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};

struct ButtonState {
    bool enabled = true;
    bool pressed = false;
    bool reduceMotion = false;
};

// The filled call-to-action, or in its quiet form a bordered neutral button.
ButtonLook solidButtonLook(bool quiet, const Palette& palette, const Accent& accent,
                           ButtonState state);

// The small rounded chip of options, filters and tags; `tone` overrides edge and text colour.
ButtonLook chipLook(bool selected, bool compact, std::optional<Rgb> tone, const Palette& palette,
                    const Accent& accent, ButtonState state);

// The press effect of tappable cards: scale only.
double pressScale(bool pressed, bool reduceMotion);

} // namespace qb
