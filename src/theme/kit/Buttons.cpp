/*
 * Builds the kit's buttons and its padded card as ui nodes. A styledButton overload stores label,
 * action and style in a small view struct, whose body reads palette, accent, enabled state and
 * Reduce Motion from the view context. That body computes the look twice, resting and pressed, and
 * withLook merges the pair into one button node. PrimaryButton and PillButton take the same route
 * with a text label, while pressScaleButton skips the looks and only scales its label.
 */
#include "theme/kit/Buttons.h"

#include "theme/ButtonLooks.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

namespace {

// `pressed` comes from the caller, not the context, so one body pass can compute both looks.
ButtonState stateOf(ui::ViewContext& context, bool pressed) {
    return ButtonState{context.isEnabled(), pressed, context.reduceMotion()};
}

// The resting look on the node, and what changes while pressed as the page's press effect.
ui::Node withLook(ui::Node label, std::function<void()> action, const ButtonLook& resting,
                  const ButtonLook& pressed) {
    // One shape serves the fill, the border and the content shape, so their corners agree.
    ui::Shape shape = ui::RoundedRectangle(resting.cornerRadius);
    ui::Node drawn = std::move(label)
                         .foregroundColor(uiColor(resting.text))
                         .padding(ui::EdgeInsets::symmetric(resting.paddingH, resting.paddingV))
                         .background(shape.fill(uiColor(resting.fill)));
    // The result of overlay is dropped here, so this step relies on the call changing `drawn` in
    // place.
    if (resting.border) {
        drawn.overlay(shape.strokeBorder(uiColor(*resting.border), resting.borderWidth));
    }
    std::optional<ui::Animation> press;
    if (pressed.pressAnimation) {
        press = animation(*pressed.pressAnimation);
    }
    // Only opacity, scale and pressAnimation are taken from the pressed look. A pressed look that
    // differs in fill, text colour, border or padding would not show that difference.
    return ui::Button(std::move(drawn).contentShape(shape), std::move(action))
        .opacity(resting.opacity)
        .pressEffect(pressed.opacity, pressed.scale, press);
}

struct SolidStyled {
    ui::Node label;
    std::function<void()> action;
    SolidButtonStyle style;

    ui::Node body(ui::ViewContext& context) const {
        const Palette& palette = context.env<PaletteKey>();
        const Accent& accent = context.env<AccentKey>();
        ButtonLook resting = solidButtonLook(style.quiet, palette, accent, stateOf(context, false));
        ButtonLook pressed = solidButtonLook(style.quiet, palette, accent, stateOf(context, true));
        // The compact sizes replace those from solidButtonLook, on both looks so that they stay
        // alike. The padding makes the button 24 points wider and 14 taller than its label.
        if (style.compact) {
            for (ButtonLook* look : {&resting, &pressed}) {
                look->paddingH = 12;
                look->paddingV = 7;
                look->cornerRadius = 11;
            }
        }
        // body is const and can run again, so it styles a copy and leaves the stored label
        // untouched.
        ui::Node text = ui::Node(label).font(
            ui::Font::system(style.compact ? ui::TextStyle::subheadline : ui::TextStyle::body)
                .weight(ui::FontWeight::semibold));
        // The frame must come before the padding and fill that withLook adds; applied after them,
        // it would widen the space around the button but not the fill.
        if (style.wide) {
            text.frame(ui::FrameSpec{.maxWidth = ui::infinity});
        }
        return withLook(std::move(text), action, resting, pressed);
    }
};

struct ChipStyled {
    ui::Node label;
    std::function<void()> action;
    ChipStyle style;

    ui::Node body(ui::ViewContext& context) const {
        const Palette& palette = context.env<PaletteKey>();
        const Accent& accent = context.env<AccentKey>();
        // Unlike the solid button, the compact size is left to chipLook, and only the font is
        // chosen here.
        ButtonLook resting = chipLook(style.selected, style.compact, style.tone, palette, accent,
                                      stateOf(context, false));
        ButtonLook pressed = chipLook(style.selected, style.compact, style.tone, palette, accent,
                                      stateOf(context, true));
        ui::Node text = ui::Node(label).font(
            ui::Font::system(style.compact ? ui::TextStyle::subheadline : ui::TextStyle::body)
                .weight(ui::FontWeight::medium));
        return withLook(std::move(text), action, resting, pressed);
    }
};

// Exists to read Reduce Motion from the context for callers that have none at hand, then hands
// over to the overload that takes the flag.
struct PressScaled {
    ui::Node label;
    std::function<void()> action;

    ui::Node body(ui::ViewContext& context) const {
        return pressScaleButton(label, action, context.reduceMotion());
    }
};

} // namespace

ui::Node styledButton(ui::Node label, std::function<void()> action, SolidButtonStyle style) {
    return SolidStyled{std::move(label), std::move(action), style};
}

ui::Node styledButton(ui::Node label, std::function<void()> action, ChipStyle style) {
    return ChipStyled{std::move(label), std::move(action), style};
}

ui::Node pressScaleButton(ui::Node label, std::function<void()> action) {
    return PressScaled{std::move(label), std::move(action)};
}

ui::Node pressScaleButton(ui::Node label, std::function<void()> action, bool reduceMotion) {
    // An opacity of 1 leaves the label solid while pressed, so scale is the only change.
    return ui::Button(std::move(label), std::move(action))
        .pressEffect(1, pressScale(true, reduceMotion),
                     animationUnlessReduced(Motion::press, reduceMotion));
}

ui::Node PrimaryButton::body(ui::ViewContext&) const {
    return styledButton(ui::Text(label), action, SolidButtonStyle{.wide = true});
}

ui::Node PillButton::body(ui::ViewContext&) const {
    return styledButton(ui::Text(label), action, ChipStyle{});
}

ui::Node GlassCard::body(ui::ViewContext&) const {
    // Padding comes before the stretching frame, so the content starts 16 points in from the
    // card's leading edge.
    return softSurface(ui::Node(content).padding(16).frame(ui::FrameSpec{
                           .maxWidth = ui::infinity, .alignment = ui::Alignment::leading}),
                       20);
}

} // namespace qb
