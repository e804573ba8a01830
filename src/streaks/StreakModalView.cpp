/*
 * Builds the streak sheet from the model's streakModal: the hub kind shows the hub, any other set
 * value shows the celebration, and no value leaves only the paper fill. The celebration takes its
 * two counts and freeze flag from the modal and its week from the model. Its appear handler
 * restarts the shared start time, count and flame flag, then queues the roll from the old count to
 * the new. The spark burst measures its age from that same start time, so both must read the
 * queue's clock.
 */
#include "streaks/StreakModalView.h"

#include "platform/MainQueue.h"
#include "streaks/ChirpwayWeekRibbon.h"
#include "streaks/SparkBurst.h"
#include "streaks/StreakFacts.h"
#include "streaks/StreakHubView.h"
#include "streaks/StreakLook.h"
#include "streaks/StreakRules.h"
#include "theme/Motion.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Animation.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"

namespace qb {

using namespace streaklook;

ui::Node StreakModalView::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    const std::optional<StreakModal> modal = vm->streakModal();
    ui::Node shown = ui::Empty();
    // This is the value the cross-fade watches: 0 for nothing, 1 for the hub, 2 for the
    // celebration. Replacing one celebration by another leaves it at 2, so that change does not
    // trigger this animation.
    int kind = 0;
    if (modal && modal->kind == StreakModal::Kind::hub) {
        kind = 1;
        // The hub and the celebration carry different ids, so a switch swaps one view for the
        // other, each with its own transition, instead of updating one in place.
        shown = ui::Node(StreakHubView{vm}).transition(ui::Transition::fade()).id("hub");
    } else if (modal) {
        kind = 2;
        shown =
            ui::Node(StreakIgnitedView{vm, modal->previous, modal->current, modal->earnedFreeze})
                .transition(ui::Transition::scaledAndFaded(0.96))
                .id("ignited");
    }
    // These animations run whatever the Reduce Motion setting.
    return ui::ZStack({}, ui::Rectangle().fill(uiColor(palette.paper)), std::move(shown))
        .animation(animation(Motion::settle).evenWithReduceMotion(), kind);
}

ui::Node StreakSparkBurst::body(ui::ViewContext& context) const {
    // The number itself is not read. Changing this state is what gets the body built again, with a
    // later time and so a new progress.
    const ui::State<int> frame = context.state<int>(0);
    // Progress is computed afresh from the clock on each build, so late or dropped frames make the
    // burst coarser but not longer.
    const double p = sparkBurstProgress(context.queue().now() - startDate);
    const ui::Color accent = accentColor;
    const ui::Color gold = ui::Color::rgb(0xFBBF24);
    // Progress and colours are captured by value, because the drawing function can run after this
    // body has returned.
    ui::Node canvas = ui::Canvas([p, accent, gold](ui::CanvasContext& drawing) {
        for (const SparkRay& ray : sparkRays(p, drawing.size())) {
            ui::Path line;
            line.moveTo(ray.from);
            line.lineTo(ray.to);
            drawing.stroke(line, (ray.accent ? accent : gold).opacity(ray.opacity),
                           ui::StrokeStyle{.width = ray.width, .cap = ui::LineCap::round});
        }
    });
    // The rays are decoration laid over the glow, so they take no pointer input and are hidden
    // from assistive technology.
    canvas = std::move(canvas).allowsHitTesting(false).accessibilityHidden();
    // A frame at most every 1/60 s while the burst runs, and none once it is over.
    if (p < 1)
        canvas =
            std::move(canvas).onTimer(1.0 / 60, [frame] { frame.update([](int& n) { ++n; }); });
    return canvas;
}

ui::Node StreakIgnitedView::body(ui::ViewContext& context) const {
    const ui::State<bool> flamePopped = context.state<bool>(false);
    // The count passes through three values: 0 until the view appears, then the previous streak,
    // and after the roll delay the current one.
    const ui::State<std::int64_t> shownCount = context.state<std::int64_t>(0);
    // The appear handler keeps this pointer, so the queue must outlive the celebration.
    MainQueue* queue = &context.queue();
    // The initial value only gives the first build a valid time. The appear handler sets it again,
    // so the burst is timed from the appearance.
    const ui::State<std::chrono::steady_clock::time_point> startedAt =
        context.state<std::chrono::steady_clock::time_point>(queue->now());

    // The week is read from the model at each build, while the counts shown come from the modal
    // that opened the sheet. The two can differ if the model changes meanwhile.
    const StreakFacts facts = StreakFacts::read(*vm);
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = palette.accent;
    const StreakFreezePalette freeze = StreakFreezePalette::forMode(vm->mode());
    const Content& content = vm->content();
    const UiLang lang = vm->lang();
    const ui::Color onGlow = uiColor(palette.onGlow);
    const std::int64_t milestone = streakNextMilestone(current);
    // A local copy lets the button's action capture the model pointer itself. Capturing the member
    // would capture this view, which may be gone when the button is pressed.
    AppModel* m = vm;

    // One flag drives both size and opacity: the flame starts invisible at 0.35 of its size and
    // springs to full size when the flag turns true.
    ui::Node flame =
        ui::ZStack({}, ui::Circle().fill(uiColor(accent.solid, 0.22)).frame(94, 94),
                   ui::Circle().fill(uiColor(accent.solid)).frame(74, 74),
                   icon(PhIcon::flame, 38, uiColor(accent.onSolid)))
            .scaleEffect(*flamePopped ? 1 : 0.35)
            .opacity(*flamePopped ? 1 : 0)
            .animation(ui::Animation::spring(0.55, 0.58).evenWithReduceMotion(), *flamePopped)
            .padding(ui::Edges::top, 4)
            .accessibilityIdentifier("ignite-flame");
    // The text is built from the rolling count, not from the final one, so the plural form follows
    // the number: going from 1 to 2 also switches the key from "streak_day_1" to "streak_day_few".
    ui::Node count =
        displayItalic(ui::Text(streakDayCountText(content, *shownCount, lang)), 30,
                      ui::TextStyle::title)
            .foregroundColor(onGlow)
            .contentTransitionNumeric()
            .animation(ui::Animation::spring(0.45, 0.72).evenWithReduceMotion(), *shownCount)
            .accessibilityIdentifier("ignite-count");
    ui::Node heroColumn =
        ui::VStack(
            {.spacing = 12},
            text(tr(*vm, "streak_ignite_kicker"), ui::TextStyle::caption2, onGlow.opacity(0.74),
                 ui::FontWeight::bold)
                .tracking(1.4),
            std::move(flame), std::move(count),
            text(tr(*vm, current < 2 ? "streak_ignite_first" : "streak_ignite_title"),
                 ui::TextStyle::headline, onGlow)
                .multilineTextAlignment(ui::HorizontalAlignment::center)
                .accessibilityAddTraits(ui::AccessibilityTrait::header),
            text(tr(*vm, "streak_ignite_sub"), ui::TextStyle::subheadline, onGlow.opacity(0.78))
                .multilineTextAlignment(ui::HorizontalAlignment::center)
                .fixedSize(false, true))
            .padding(ui::Edges::horizontal, 24)
            .padding(ui::Edges::vertical, 28)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity});
    // The glow and the burst lie behind the hero's content and take exactly its size.
    ui::Node hero =
        std::move(heroColumn)
            .background(ui::ZStack({}, glow(palette, {0.5, 0.35}, 420),
                                   StreakSparkBurst{*startedAt, uiColor(accent.solid)}));

    // The order of the pushes is the order on screen. The freeze row comes first and exists only
    // when a freeze was earned, so without one the week ribbon leads.
    std::vector<ui::Node> details;
    if (earnedFreeze)
        details.push_back(
            ui::HStack({.spacing = 8}, icon(PhIcon::snowflake, 17, uiColor(freeze.text)),
                       text(tr(*vm, "streak_freeze_earned"), ui::TextStyle::subheadline,
                            uiColor(freeze.text), ui::FontWeight::semibold))
                .frame(ui::FrameSpec{.maxWidth = ui::infinity})
                .padding(ui::Edges::horizontal, 14)
                .padding(ui::Edges::vertical, 10)
                .background(ui::RoundedRectangle(14).fill(uiColor(freeze.soft)))
                .overlay(ui::RoundedRectangle(14).strokeBorder(uiColor(freeze.solid, 0.3), 1))
                .accessibilityIdentifier("ignite-freeze"));
    details.push_back(ui::Node(ChirpwayWeekRibbon{.days = facts.week,
                                                  .dayLabels = streakDayLabels(lang),
                                                  .mode = vm->mode(),
                                                  .animateTodayPop = true})
                          .padding(14)
                          .background(ui::RoundedRectangle(18).fill(uiColor(palette.sunken))));
    // Label, bar and figures share the one milestone computed above. With a streak of 7 the
    // milestone is 14, so the bar is half full and the figures are 7 and 14.
    details.push_back(
        ui::HStack({.spacing = 10},
                   text(streakMilestoneLabel(content, milestone, lang), ui::TextStyle::caption,
                        uiColor(palette.ink2)),
                   ProgressBar{.value = streakMilestoneProgress(current, milestone)},
                   ui::Text(streakMilestoneProgressText(content, current, milestone, lang))
                       .font(font(ui::TextStyle::caption, ui::FontWeight::semibold))
                       .monospacedDigit()
                       .foregroundColor(uiColor(accent.text))));
    // Clearing the modal is the whole closing step: the sheet's body then finds no value and shows
    // an empty node.
    details.push_back(
        ui::Button(
            text(tr(*vm, "streak_ignite_cta"), ui::TextStyle::headline, uiColor(accent.onSolid))
                .frame(ui::FrameSpec{.maxWidth = ui::infinity})
                .padding(ui::Edges::vertical, 14)
                .background(ui::RoundedRectangle(14).fill(uiColor(accent.solid))),
            [m] { setStreakModal(*m, std::nullopt); })
            .padding(ui::Edges::top, 4));

    // Copied out of the view so the appear handler holds plain numbers and does not depend on the
    // view object's lifetime.
    const std::int64_t from = previous;
    const std::int64_t to = current;
    // The handler resets the state before it queues the roll, since the old count must be in place
    // for the change to the new one to animate. For a streak going from 4 to 5, it shows 4 on
    // appearing and 5 after 340 ms.
    return ui::ScrollView(ui::VStack({.spacing = 0}, std::move(hero),
                                     ui::VStack({.spacing = 16}, std::move(details)).padding(22)))
        .onAppear([startedAt, shownCount, flamePopped, queue, from, to] {
            startedAt.set(queue->now());
            shownCount.set(from);
            flamePopped.set(false);
            // The success haptic: a desktop has none.
            flamePopped.set(true);
            // Not cancelled: a celebration gone by then ignores the change.
            queue->schedule(streakCountRollDelay, [shownCount, to] { shownCount.set(to); });
        })
        .accessibilityIdentifier("streak-ignited");
}

} // namespace qb
