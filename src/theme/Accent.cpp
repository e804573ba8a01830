#include "theme/Accent.h"

namespace qb {

namespace {

constexpr Rgb white{0xFFFFFF};
constexpr Rgb nearBlack{0x1F1503};

} // namespace

Tone lightTone() {
    return Tone{.background = Rgb{0xFAF5EC}, .surface = Rgb{0xFFFFFF}, .ink = Rgb{0x17130F}};
}

Tone darkTone() {
    return Tone{
        .background = Rgb{0x131110}, .surface = Rgb{0x1E1B18}, .ink = Rgb{0xF5EEE3}, .dark = true};
}

Tone toneFor(ColorMode mode) {
    return mode == ColorMode::light ? lightTone() : darkTone();
}

Rgb readable(Rgb base, const Tone& tone) {
    double background = luminance(tone.background);
    // t accumulates in double precision, so the last step lands just above 1 and the
    // final blend rounds to the ink itself.
    double t = 0;
    while (t < 1) {
        Rgb candidate = mix(base, tone.ink, t);
        if (contrastRatio(background, luminance(candidate)) >= 4.5) {
            return candidate;
        }
        t += 0.05;
    }
    return mix(base, tone.ink, t);
}

Accent makeAccent(Rgb base, const Tone& tone) {
    Rgb onSolid = contrastRatio(1.0, luminance(base)) >= 3 ? white : nearBlack;
    return Accent{base, onSolid, readable(base, tone),
                  mix(base, tone.surface, tone.dark ? 0.78 : 0.88)};
}

} // namespace qb
