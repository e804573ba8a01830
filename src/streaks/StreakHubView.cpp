/*
 * Lays out the streak hub as one scrolling column: a glowing header with the flame and day count,
 * then the week, the best streak and freezes, the next milestone, a note on freezes and two
 * buttons. The numbers come from a single StreakFacts snapshot, so the sections agree with each
 * other. Data flows from the model through the streak rules into texts and bars; control flows
 * back through the streak modal, which the buttons clear. The leaderboard button also queues a
 * second step that runs after the hub has been told to close.
 */
#include "streaks/StreakHubView.h"

#include "core/content/TextTemplate.h"
#include "platform/MainQueue.h"
#include "streaks/ChirpwayWeekRibbon.h"
#include "streaks/StreakFacts.h"
#include "streaks/StreakLook.h"
#include "streaks/StreakRules.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"

#include <memory>

namespace qb {

using namespace streaklook;

ui::Node StreakHubView::body(ui::ViewContext& context) const {
    const StreakFacts facts = StreakFacts::read(*vm);
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = palette.accent;
    const StreakFreezePalette freeze = StreakFreezePalette::forMode(vm->mode());
    const Content& content = vm->content();
    const UiLang lang = vm->lang();
    // One value for the label, the progress text and the bar of the milestone block, so they
    // describe the same goal.
    const std::int64_t milestone = streakNextMilestone(facts.current);
    const ui::Color onGlow = uiColor(palette.onGlow);
    AppModel* m = vm;
    // Shared by the cross in the header and the button at the bottom. It holds the model pointer
    // by value, so it stays usable after this function returns, as long as the model lives.
    const auto close = [m] { setStreakModal(*m, std::nullopt); };

    ui::Node titleRow = ui::HStack({},
                                   text(tr(*vm, "streak_hub_title"), ui::TextStyle::subheadline,
                                        onGlow.opacity(0.82), ui::FontWeight::semibold)
                                       .accessibilityAddTraits(ui::AccessibilityTrait::header),
                                   ui::Spacer(),
                                   ui::Button(icon(PhIcon::x, 18, onGlow).padding(6), close)
                                       .accessibilityLabel(tr(*vm, "back")));
    // Once today is done the disc is solid accent with the matching icon colour. Before that it is
    // a faint 14 percent tint of the colour meant for the glow, so the header shows through.
    ui::Node flameDisc =
        ui::ZStack({},
                   ui::Circle()
                       .fill(facts.doneToday ? uiColor(accent.solid) : onGlow.opacity(0.14))
                       .frame(64, 64),
                   icon(PhIcon::flame, 34, facts.doneToday ? uiColor(accent.onSolid) : onGlow))
            .accessibilityIdentifier("hub-flame");
    // The status text is fixed in its vertical size only, so a long translation wraps onto more
    // lines instead of being cut off. The spacer at the end keeps disc and texts at the leading
    // edge.
    ui::Node heroRow = ui::HStack(
        {.spacing = 16}, std::move(flameDisc),
        ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
            displayItalic(ui::Text(streakDayCountText(content, facts.current, lang)), 26,
                          ui::TextStyle::title2)
                .foregroundColor(onGlow),
            text(content.tr(streakStatusKey(facts.doneToday, facts.current, facts.yesterdayFrozen),
                            lang),
                 ui::TextStyle::subheadline, onGlow.opacity(0.8))
                .fixedSize(false, true)),
        ui::Spacer(0));
    ui::Node header = ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                                 std::move(titleRow), std::move(heroRow))
                          .padding(22)
                          .background(glow(palette, {0.25, 0.25}, 420));

    // Gives both statistics the same box. The unlimited maximum width lets the two tiles share the
    // row, and the fill is a parameter because the freeze tile has its own colour.
    const auto tile = [](ui::Node inner, ui::Color fill) {
        return std::move(inner)
            .padding(14)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
            .background(ui::RoundedRectangle(16).fill(fill));
    };
    // The freeze text is filled in order, first the freezes held and then the cap: with one freeze
    // the values are 1 and 2. A translation has to keep its placeholders in that order.
    ui::Node stats = ui::HStack(
        {.spacing = 10},
        tile(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 6},
                        ui::HStack({.spacing = 6}, icon(PhIcon::trophy, 15, uiColor(accent.text)),
                                   text(tr(*vm, "streak_best_label"), ui::TextStyle::caption,
                                        uiColor(palette.ink2), ui::FontWeight::medium)),
                        display(ui::Text(streakDayCountText(content, facts.best, lang)), 18,
                                ui::TextStyle::headline)
                            .foregroundColor(uiColor(palette.ink))),
             uiColor(palette.sunken)),
        tile(ui::VStack(
                 {.alignment = ui::HorizontalAlignment::leading, .spacing = 6},
                 ui::HStack({.spacing = 6}, icon(PhIcon::snowflake, 15, uiColor(freeze.text)),
                            text(tr(*vm, "streak_freeze_title"), ui::TextStyle::caption,
                                 uiColor(freeze.text), ui::FontWeight::medium)),
                 text(fillTemplate(tr(*vm, "streak_freeze_count"),
                                   {facts.freezes, StreakFacts::freezeCap}),
                      ui::TextStyle::subheadline, uiColor(freeze.text), ui::FontWeight::semibold)),
             uiColor(freeze.soft)));

    // Draws the same milestone facts twice, as text and as a bar. Both take facts.current and
    // milestone, so a change to one input has to reach both calls.
    ui::Node milestoneBlock =
        ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
            ui::HStack(
                {},
                text(streakMilestoneLabel(content, milestone, lang), ui::TextStyle::subheadline,
                     uiColor(palette.ink), ui::FontWeight::medium),
                ui::Spacer(),
                ui::Text(streakMilestoneProgressText(content, facts.current, milestone, lang))
                    .font(font(ui::TextStyle::subheadline, ui::FontWeight::semibold))
                    .monospacedDigit()
                    .foregroundColor(uiColor(accent.text))),
            ProgressBar{.value = streakMilestoneProgress(facts.current, milestone)})
            .padding(14)
            .background(ui::RoundedRectangle(16).fill(uiColor(palette.sunken)));

    // The note is aligned to the top because its text can wrap: the snowflake then stays beside
    // the first line, with one point of padding to bring it level.
    ui::Node freezeNote =
        ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = 10},
                   icon(PhIcon::snowflake, 19, uiColor(freeze.text)).padding(ui::Edges::top, 1),
                   ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
                              text(tr(*vm, "streak_freeze_desc"), ui::TextStyle::caption,
                                   uiColor(palette.ink))
                                  .fixedSize(false, true),
                              text(tr(*vm, "streak_free_freeze_hint"), ui::TextStyle::caption2,
                                   uiColor(freeze.text), ui::FontWeight::semibold)),
                   ui::Spacer(0))
            .padding(14)
            .background(ui::RoundedRectangle(16).fill(uiColor(freeze.soft, 0.75)))
            .overlay(ui::RoundedRectangle(16).strokeBorder(uiColor(freeze.solid, 0.25), 1));

    // Fetched while the body runs because the tap comes later, when the context reference may no
    // longer be valid. The queue must outlive the button.
    MainQueue* queue = &context.queue();
    ui::Node leaderboardButton =
        ui::Button(ui::HStack({.spacing = 8}, icon(PhIcon::trophy, 16, uiColor(accent.text)),
                              text(tr(*vm, "lb_open"), ui::TextStyle::subheadline,
                                   uiColor(palette.ink), ui::FontWeight::semibold))
                       .frame(ui::FrameSpec{.maxWidth = ui::infinity})
                       .padding(ui::Edges::vertical, 12)
                       .background(ui::RoundedRectangle(14).fill(uiColor(palette.sunken)))
                       .overlay(ui::RoundedRectangle(14).strokeBorder(uiColor(palette.line), 1)),
                   [m, queue, alive = vm->lifetime()] {
                       // Runs at once, through the plain pointer, since the tap itself needs a
                       // living model. The delayed step below can't assume that and goes through
                       // the lifetime handle instead.
                       setStreakModal(*m, std::nullopt);
                       // The streak sheet starts to close first. Not cancelled afterwards; it
                       // holds the model weakly.
                       queue->schedule(hubLeaderboardDelay, [alive] {
                           // If the model has gone before the delay ends, lock gives nothing and
                           // the leaderboard isn't opened. The handle leads to a pointer to the
                           // model, hence the double dereference, and the local keeps the handle
                           // alive during the call.
                           if (auto model = alive.lock())
                               (*model)->openLeaderboard();
                       });
                   })
            .accessibilityIdentifier("hub-leaderboard");
    // Does no more than close the hub, exactly like the cross in the header; it starts no
    // practice.
    ui::Node closeButton = ui::Button(
        text(tr(*vm, "streak_ignite_cta"), ui::TextStyle::headline, uiColor(accent.onSolid))
            .frame(ui::FrameSpec{.maxWidth = ui::infinity})
            .padding(ui::Edges::vertical, 13)
            .background(ui::RoundedRectangle(14).fill(uiColor(accent.solid))),
        close);

    // The sections built above are moved in here, so this list sets their order on screen, and
    // none of them can be used afterwards. The ribbon is wrapped in a Node to take padding and
    // background, and leaves its compact setting at the default.
    ui::Node bodyColumn =
        ui::VStack({.spacing = 14},
                   ui::Node(ChirpwayWeekRibbon{.days = facts.week,
                                               .dayLabels = streakDayLabels(lang),
                                               .mode = vm->mode()})
                       .padding(14)
                       .background(ui::RoundedRectangle(18).fill(uiColor(palette.sunken))),
                   std::move(stats), std::move(milestoneBlock), std::move(freezeNote),
                   std::move(leaderboardButton), std::move(closeButton))
            .padding(20);
    // The header sits outside the padded column and the spacing is 0, so its glow reaches the
    // edges and meets the body without a gap, while the sections below are inset by 20.
    return ui::ScrollView(ui::VStack({.spacing = 0}, std::move(header), std::move(bodyColumn)))
        .accessibilityIdentifier("streak-hub");
}

} // namespace qb
