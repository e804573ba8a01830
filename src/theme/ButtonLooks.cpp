/*
 * Resolves button states into complete looks. The helpers give both button kinds the same rules
 * for opacity, scale and animation, and each kind supplies its own amounts.
 */
#include "theme/ButtonLooks.h"

namespace qb {

namespace {

double pressedOpacity(ButtonState state, double disabled, double pressed) {
    // Disabled is tested first, so a disabled button keeps its dimmed opacity even while pressed.
    if (!state.enabled) {
        return disabled;
    }
    return state.pressed ? pressed : 1.0;
}

std::optional<MotionTiming> pressAnimation(ButtonState state) {
    if (state.reduceMotion) {
        return std::nullopt;
    }
    return Motion::press;
}

// Reduced motion removes the shrinking, but the pressed opacity still applies, so a press remains
// visible.
double pressedScale(ButtonState state, double scale) {
    return state.pressed && !state.reduceMotion ? scale : 1.0;
}

} // namespace

ButtonLook solidButtonLook(bool quiet, const Palette& palette, const Accent& accent,
                           ButtonState state) {
    ButtonLook look;
    look.text = quiet ? palette.ink : accent.onSolid;
    look.fill = quiet ? palette.surface : accent.solid;
    if (quiet) {
        look.border = palette.line;
        look.borderWidth = 1;
    }
    look.paddingH = 20;
    look.paddingV = 15;
    look.cornerRadius = 14;
    look.opacity = pressedOpacity(state, 0.45, 0.86);
    look.scale = pressedScale(state, 0.985);
    look.pressAnimation = pressAnimation(state);
    return look;
}

ButtonLook chipLook(bool selected, bool compact, std::optional<Rgb> tone, const Palette& palette,
                    const Accent& accent, ButtonState state) {
    ButtonLook look;
    // A tone takes precedence over selection for edge and text, while the fill below depends on
    // selection alone. A selected chip with a tone therefore has the tone's edge on the accent's
    // soft fill.
    look.border = tone ? *tone : selected ? accent.solid : palette.line;
    look.borderWidth = selected || tone ? 1.5 : 1;
    look.text = tone ? *tone : selected ? accent.text : palette.ink;
    look.fill = selected ? accent.soft : palette.surface;
    look.paddingH = compact ? 12 : 16;
    look.paddingV = compact ? 7 : 10;
    look.cornerRadius = 11;
    look.opacity = pressedOpacity(state, 0.5, 0.7);
    look.scale = pressedScale(state, 0.97);
    look.pressAnimation = pressAnimation(state);
    return look;
}

double pressScale(bool pressed, bool reduceMotion) {
    return pressed && !reduceMotion ? 0.98 : 1.0;
}

} // namespace qb
