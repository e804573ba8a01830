#pragma once

#include "theme/Rgb.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace qb {

// The filled call-to-action; `quiet` makes it a bordered neutral button, `compact` as small as
// a compact chip (a prominent button in a toolbar row beside chips).
struct SolidButtonStyle {
    bool wide = false;
    bool quiet = false;
    bool compact = false;
};

// The small rounded chip of options, filters and tags; `tone` overrides edge and text colour.
struct ChipStyle {
    bool selected = false;
    bool compact = false;
    std::optional<Rgb> tone = {};
};

// A button whose label is drawn in a kit style; the page shows the press effect.
ui::Node styledButton(ui::Node label, std::function<void()> action, SolidButtonStyle style);
ui::Node styledButton(ui::Node label, std::function<void()> action, ChipStyle style);

// The press effect of tappable cards: 0.98 while pressed, none with Reduce Motion on.
ui::Node pressScaleButton(ui::Node label, std::function<void()> action);
// The same, built in place by a view that already reads Reduce Motion: no view of its own
// around a copy of the label, for controls rebuilt on every tap.
ui::Node pressScaleButton(ui::Node label, std::function<void()> action, bool reduceMotion);

// A full-width solid button with a text label.
struct PrimaryButton {
    std::string label;
    std::function<void()> action;

    ui::Node body(ui::ViewContext& context) const;
};

// A chip button that hugs its text label.
struct PillButton {
    std::string label;
    std::function<void()> action;

    ui::Node body(ui::ViewContext& context) const;
};

// The padded rounded card that holds most page content.
struct GlassCard {
    ui::Node content;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
