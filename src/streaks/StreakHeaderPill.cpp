/*
 * Draws the current streak as a capsule whose colours tell three states apart: done today, running
 * but not yet done today, and no streak. The body reads the streak store directly, picks the
 * colours, builds the label and wraps it in a button that sets the streak modal.
 */
#include "streaks/StreakHeaderPill.h"

#include "core/stores/StreakStore.h"
#include "streaks/StreakLook.h"
#include "streaks/StreakRules.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"

namespace qb {

using namespace streaklook;

// The tick is read first so that the pill is rebuilt when the stores change; its value isn't
// needed.
ui::Node StreakHeaderPill::body(ui::ViewContext& context) const {
    (void)vm->tick();
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = palette.accent;
    const std::int64_t current = vm->streak().currentStreak();
    const bool doneToday = vm->streak().isDoneToday();

    // These defaults are the look of a streak of at least 1 that still waits for today. The
    // branches below replace them, and doneToday is tested first, so a finished day wins over the
    // count.
    ui::Color iconColor = uiColor(accent.text);
    ui::Color numberColor = uiColor(accent.text);
    ui::Color fill = uiColor(accent.soft);
    std::optional<ui::Color> border = uiColor(accent.solid, 0.45);
    if (doneToday) {
        iconColor = numberColor = uiColor(accent.onSolid);
        fill = uiColor(accent.solid);
        border.reset();
    } else if (current < 1) {
        iconColor = uiColor(palette.ink2);
        numberColor = uiColor(palette.ink);
        fill = uiColor(palette.surface);
        border = uiColor(palette.line);
    }

    ui::Node label = ui::HStack({.spacing = 4}, icon(PhIcon::flame, 14, iconColor),
                                ui::Text(std::to_string(current))
                                    .font(font(ui::TextStyle::footnote, ui::FontWeight::semibold))
                                    .monospacedDigit()
                                    .foregroundColor(numberColor))
                         .padding(ui::Edges::horizontal, 10)
                         .frame(ui::FrameSpec{.height = 30})
                         .background(ui::Capsule().fill(fill))
                         .accessibilityIdentifier("streak-pill-capsule");
    // Empty when today is done, as the solid fill then needs no outline.
    if (border)
        label = std::move(label).overlay(ui::Capsule().strokeBorder(*border, 1));
    AppModel* m = vm;
    // The visible label is a bare number, so the accessibility label gives the full day count text
    // instead.
    return ui::Button(std::move(label), [m] { setStreakModal(*m, StreakModal::hub()); })
        .accessibilityLabel(streakDayCountText(vm->content(), current, vm->lang()))
        .accessibilityIdentifier("streak-pill");
}

// Keeps the address of the model, which must therefore outlive the returned node.
ui::Node streakPill(AppModel& vm) {
    return StreakHeaderPill{&vm};
}

} // namespace qb
