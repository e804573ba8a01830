/*
 * Builds the streak card from one StreakFacts snapshot, top to bottom: a header with badge, titles
 * and freeze count, then the week ribbon, then the progress to the next milestone. Wording and
 * milestone arithmetic come from the streak rules, colours from the palette in the environment and
 * the freeze palette of the current mode. The compact flag changes sizes, line limits and how the
 * card fills its height, but not which parts appear. A tap sets the streak modal on the model.
 */
#include "streaks/StreakCard.h"

#include "streaks/ChirpwayWeekRibbon.h"
#include "streaks/StreakFacts.h"
#include "streaks/StreakLook.h"
#include "streaks/StreakRules.h"
#include "theme/kit/Badge.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"

namespace qb {

using namespace streaklook;

ui::Node StreakCard::body(ui::ViewContext& context) const {
    const StreakFacts facts = StreakFacts::read(*vm);
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = palette.accent;
    const StreakFreezePalette freeze = StreakFreezePalette::forMode(vm->mode());
    const Content& content = vm->content();
    const UiLang lang = vm->lang();
    // Worked out once and passed to the label, the bar and the progress text below, so the three
    // can't name different goals.
    const std::int64_t milestone = streakNextMilestone(facts.current);
    const std::string_view statusKey =
        streakStatusKey(facts.doneToday, facts.current, facts.yesterdayFrozen);

    // The key chosen above decides the colour as well as the words: a streak saved by a freeze is
    // written in the freeze colour. Renaming that key means changing this comparison too, or the
    // colour silently falls back to the ordinary one.
    ui::Node status =
        text(content.tr(statusKey, lang),
             compact ? ui::TextStyle::caption2 : ui::TextStyle::caption,
             statusKey == "streak_freeze_saved" ? uiColor(freeze.text) : uiColor(palette.ink2))
            .lineLimit(compact ? 1 : 2);
    ui::Node titles = ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                                 display(ui::Text(streakDayCountText(content, facts.current, lang)),
                                         compact ? 18 : 19, ui::TextStyle::title3)
                                     .foregroundColor(uiColor(palette.ink))
                                     .lineLimit(1),
                                 std::move(status));
    // Keeps its natural width and has the higher layout priority, so when the row is narrow the
    // titles give way and the count stays readable.
    ui::Node freezePill =
        ui::HStack(
            {.spacing = 3}, icon(PhIcon::snowflake, 12, uiColor(freeze.text)),
            ui::Text(std::to_string(facts.freezes) + "/" + std::to_string(StreakFacts::freezeCap))
                .font(font(ui::TextStyle::caption2, ui::FontWeight::semibold))
                .monospacedDigit()
                .foregroundColor(uiColor(freeze.text))
                .lineLimit(1)
                .fixedSize(true, false))
            .padding(ui::Edges::horizontal, 8)
            .padding(ui::Edges::vertical, 4)
            .background(ui::Capsule().fill(uiColor(freeze.soft)))
            .fixedSize(true, false)
            .layoutPriority(1);
    // The badge is wrapped in a Node because the accent is set through the environment, a modifier
    // of Node. Titles and pill are moved in and must not be used after this.
    ui::Node header = ui::HStack({.spacing = compact ? 10.0 : 14.0},
                                 ui::Node(Badge{.symbol = PhIcon::flame,
                                                .size = compact ? 38.0 : 44.0,
                                                .filled = facts.doneToday})
                                     .environment<AccentKey>(accent),
                                 std::move(titles), ui::Spacer(4), std::move(freezePill));

    ui::Node milestoneRow =
        ui::HStack({.spacing = 8},
                   text(streakMilestoneLabel(content, milestone, lang), ui::TextStyle::caption2,
                        uiColor(palette.ink2))
                       .lineLimit(1),
                   ProgressBar{.value = streakMilestoneProgress(facts.current, milestone)},
                   ui::Text(streakMilestoneProgressText(content, facts.current, milestone, lang))
                       .font(font(ui::TextStyle::caption2, ui::FontWeight::semibold))
                       .monospacedDigit()
                       .foregroundColor(uiColor(accent.text)));

    // In the compact form the column may grow to the height it is offered, and the spacer takes up
    // the extra, holding the milestone row at the bottom. Otherwise no maximum height is set.
    ui::Node column =
        ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = compact ? 11.0 : 14.0},
            std::move(header),
            ChirpwayWeekRibbon{.days = facts.week,
                               .dayLabels = streakDayLabels(lang),
                               .mode = vm->mode(),
                               .compact = compact},
            ui::Spacer(0), std::move(milestoneRow))
            .padding(16)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                 .maxHeight =
                                     compact ? std::optional<double>(ui::infinity) : std::nullopt,
                                 .alignment = ui::Alignment::topLeading});
    // The handler copies the model pointer instead of capturing this view, so it doesn't depend on
    // the view object still existing at the tap. The model itself must outlive the button.
    AppModel* m = vm;
    return ui::Button(softSurface(std::move(column), compact ? 20 : 22),
                      [m] { setStreakModal(*m, StreakModal::hub()); })
        .accessibilityIdentifier(compact ? "streak-card-compact" : "streak-card");
}

} // namespace qb
