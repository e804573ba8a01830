#include "streaks/LeaderboardCard.h"

#include "core/content/TextTemplate.h"
#include "streaks/LeaderboardRules.h"
#include "streaks/StreakLook.h"
#include "theme/kit/Badge.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"

namespace qb {

using namespace streaklook;

ui::Node LeaderboardCard::body(ui::ViewContext& context) const {
    (void)vm->tick();
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = palette.accent;
    const ColorMode mode = vm->mode();
    const std::vector<LeaderboardEntry> rows = vm->leaderboardEntries();
    const auto [own, rank] = lbOwnEntry(*vm, rows);
    const LeaderboardLeague league = lbLeague(own.xp);
    const ui::Color leagueColor = uiColor(lbLeagueColor(league, mode));

    const std::string rankLine = fillTemplate(tr(*vm, "lb_your_rank"), {rank}) + " · " +
                                 fillTemplate(tr(*vm, "lb_xp_fmt"), {own.xp});
    const auto leagueChip = [&](double horizontal) {
        return text(tr(*vm, lbLeagueKey(league)), ui::TextStyle::caption2, leagueColor,
                    ui::FontWeight::semibold)
            .lineLimit(1)
            .padding(ui::Edges::horizontal, horizontal)
            .padding(ui::Edges::vertical, 3)
            .background(ui::Capsule().fill(leagueColor.opacity(0.14)));
    };
    const auto badge = [&](double size) {
        return ui::Node(Badge{.symbol = PhIcon::trophy, .size = size, .filled = true})
            .environment<AccentKey>(accent);
    };

    ui::Node header;
    if (!compact) {
        header = ui::HStack(
            {.spacing = 14}, badge(44),
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                       ui::HStack({.spacing = 6},
                                  display(ui::Text(tr(*vm, "lb_title")), 19, ui::TextStyle::title3)
                                      .foregroundColor(uiColor(palette.ink))
                                      .lineLimit(1)
                                      .minimumScaleFactor(0.85),
                                  leagueChip(8)),
                       text(rankLine, ui::TextStyle::caption, uiColor(palette.ink2)).lineLimit(1)),
            ui::Spacer(4), icon(PhIcon::caretRight, 17, uiColor(palette.ink3)));
    } else {
        // The spacer alone parts the badge and the chip: with the stack's spacing on both
        // of its sides as well, a long league name ("Diamantová liga") had no room left in a
        // half-width card and was cut.
        header = ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
            ui::HStack({.spacing = 0}, badge(36), ui::Spacer(6),
                       leagueChip(7).minimumScaleFactor(0.85)),
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
                       display(ui::Text(tr(*vm, "lb_title")), 18, ui::TextStyle::headline)
                           .foregroundColor(uiColor(palette.ink))
                           .lineLimit(1)
                           .minimumScaleFactor(0.85),
                       text(rankLine, ui::TextStyle::caption, uiColor(palette.ink2))
                           .lineLimit(1)
                           .minimumScaleFactor(0.82))
                .frame(
                    ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading}));
    }

    const std::size_t shown = std::min<std::size_t>(rows.size(), compact ? 2 : 3);
    std::vector<ui::Node> topRows;
    const std::vector<std::string> keys = lbRowKeys(rows);
    for (std::size_t i = 0; i < shown; ++i) {
        const LeaderboardEntry& entry = rows[i];
        const auto place = static_cast<std::int64_t>(i) + 1;
        if (i > 0)
            topRows.push_back(tintedDivider(uiColor(palette.line, 0.6))
                                  .padding(ui::Edges::vertical, compact ? 4 : 5));
        // The figure keeps its size; the name takes the rest. In the half-width compact card
        // the name first shrinks a little and then truncates, and only the spacer parts it from
        // the figure, so that a short name stays whole beside a four-digit figure.
        ui::Node name =
            text(entry.name, ui::TextStyle::caption2,
                 entry.isCurrentUser ? uiColor(accent.text) : uiColor(palette.ink),
                 entry.isCurrentUser ? ui::FontWeight::semibold : ui::FontWeight::regular)
                .lineLimit(1);
        if (compact)
            name = std::move(name).minimumScaleFactor(0.8);
        topRows.push_back(
            ui::HStack({.spacing = 5},
                       ui::Text("#" + std::to_string(place))
                           .font(font(ui::TextStyle::caption2, ui::FontWeight::bold))
                           .monospacedDigit()
                           .foregroundColor(uiColor(lbMedalColor(place, mode)))
                           .lineLimit(1)
                           .frame(ui::FrameSpec{.width = 18, .alignment = ui::Alignment::leading}),
                       ui::HStack({.spacing = compact ? 0.0 : 5.0}, std::move(name),
                                  ui::Spacer(compact ? 5 : 4),
                                  ui::Text(lbPrimaryMetric(*vm, entry, vm->leaderboardSort()))
                                      .font(font(ui::TextStyle::caption2, ui::FontWeight::semibold))
                                      .monospacedDigit()
                                      .foregroundColor(uiColor(palette.ink2))
                                      .lineLimit(1)
                                      .fixedSize(true, false)
                                      .layoutPriority(1)))
                .id(keys[i]));
    }

    std::vector<ui::Node> column;
    column.push_back(std::move(header));
    if (compact)
        column.push_back(ui::Spacer(0));
    if (!topRows.empty())
        column.push_back(ui::VStack({.spacing = 0}, std::move(topRows))
                             .padding(ui::Edges::horizontal, compact ? 9 : 10)
                             .padding(ui::Edges::vertical, compact ? 7 : 9)
                             .background(ui::RoundedRectangle(12).fill(uiColor(palette.sunken))));

    ui::Node content =
        ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = compact ? 10.0 : 12.0},
            std::move(column))
            .padding(compact ? 14 : 16)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                 .maxHeight =
                                     compact ? std::optional<double>(ui::infinity) : std::nullopt,
                                 .alignment = ui::Alignment::topLeading});
    AppModel* m = vm;
    return ui::Button(softSurface(std::move(content), compact ? 20 : 22),
                      [m] { m->openLeaderboard(); })
        .accessibilityIdentifier(compact ? "leaderboard-card-compact" : "leaderboard-card");
}

} // namespace qb
