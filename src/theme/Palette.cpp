/*
 * Builds the full colour table of a mode from literal values. Only the accent is derived, from a
 * base colour and the mode's tone. Both tables name every role, since a left-out Rgb would
 * silently become black.
 */
#include "theme/Palette.h"

namespace qb {

Palette themePalette(ColorMode mode) {
    if (mode == ColorMode::light) {
        // Designated initialisers must follow the order of Palette's fields, so a new role goes at
        // the same place in both tables.
        return Palette{
            .paper = Rgb{0xFAF5EC},
            .surface = Rgb{0xFFFFFF},
            .sunken = Rgb{0xF1E9DC},
            .line = Rgb{0xE4DACB},
            .ink = Rgb{0x17130F},
            .ink2 = Rgb{0x5E564C},
            .ink3 = Rgb{0x8F8577},
            .accent = makeAccent(Rgb{0xD9612A}, lightTone()),
            .success = Rgb{0x1E8A4C},
            .successSoft = Rgb{0xDDF1E3},
            .error = Rgb{0xC8352B},
            .errorSoft = Rgb{0xFBE0DC},
            .warning = Rgb{0x9A6700},
            .warningSoft = Rgb{0xFBEBC8},
            .glowInner = Rgb{0xFFF6E8},
            .glowOuter = Rgb{0xE8935A},
            .onGlow = Rgb{0x17130F},
        };
    }
    // Any mode other than light ends here. glowOuter repeats the value of surface and onGlow that
    // of ink, so a change to one of a pair does not carry over to the other.
    return Palette{
        .paper = Rgb{0x131110},
        .surface = Rgb{0x1E1B18},
        .sunken = Rgb{0x2A2622},
        .line = Rgb{0x37322D},
        .ink = Rgb{0xF5EEE3},
        .ink2 = Rgb{0xB5AA9B},
        .ink3 = Rgb{0x80776B},
        .accent = makeAccent(Rgb{0xF0854A}, darkTone()),
        .success = Rgb{0x4CC27E},
        .successSoft = Rgb{0x173524},
        .error = Rgb{0xFF6B5E},
        .errorSoft = Rgb{0x3D1A17},
        .warning = Rgb{0xF2B544},
        .warningSoft = Rgb{0x3A2C10},
        .glowInner = Rgb{0x6A3A1E},
        .glowOuter = Rgb{0x1E1B18},
        .onGlow = Rgb{0xF5EEE3},
    };
}

} // namespace qb
