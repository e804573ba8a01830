#include "streaks/LeaderboardModalView.h"

#include "core/content/TextTemplate.h"
#include "core/stores/LeaderboardStore.h"
#include "platform/Graphemes.h"
#include "streaks/LeaderboardRules.h"
#include "streaks/StreakLook.h"
#include "theme/Motion.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Animation.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Window.h"

namespace qb {

using namespace streaklook;

namespace {

struct NameEditor {
    bool editing = false;
    std::string draft;
    bool operator==(const NameEditor&) const = default;
};

class LeaderboardSheet {
public:
    LeaderboardSheet(AppModel& vm, const Palette& palette, ui::State<NameEditor> editor)
        : m_vm(vm), m_palette(palette), m_accent(palette.accent), m_mode(vm.mode()),
          m_rows(vm.leaderboardEntries()), m_keys(lbRowKeys(m_rows)), m_editor(std::move(editor)) {
        std::tie(m_own, m_rank) = lbOwnEntry(vm, m_rows);
        m_league = lbLeague(m_own.xp);
        m_leagueColor = uiColor(lbLeagueColor(m_league, m_mode));
    }

    ui::Node build() const {
        std::vector<ui::Node> main;
        main.push_back(ui::If(m_editor->editing, nameEditor()));
        main.push_back(sortChips());
        main.push_back(ui::If(m_rows.size() >= 3, podium()));
        main.push_back(list());
        main.push_back(
            text(tr(m_vm, "lb_xp_formula"), ui::TextStyle::caption2, uiColor(m_palette.ink3))
                .multilineTextAlignment(ui::HorizontalAlignment::center)
                .frame(ui::FrameSpec{.maxWidth = ui::infinity}));
        main.push_back(ui::If(!m_vm.leaderboardLive(), practiceHint()));
        return ui::ScrollView(ui::VStack({.spacing = 0}, hero(),
                                         ui::VStack({.spacing = 16}, std::move(main)).padding(20)))
            .background(uiColor(m_palette.paper))
            .animation(animation(Motion::settle), m_editor->editing)
            .accessibilityIdentifier("leaderboard-sheet");
    }

private:
    ui::Color onGlow(double alpha = 1) const { return uiColor(m_palette.onGlow, alpha); }

    ui::Node hero() const {
        AppModel* m = &m_vm;
        const bool live = m_vm.leaderboardLive();
        ui::Node status =
            ui::HStack({.spacing = 5},
                       icon(live ? PhIcon::usersThree : PhIcon::trophy, 13, onGlow()),
                       text(tr(m_vm, live ? "lb_live_badge" : "lb_demo_badge"),
                            ui::TextStyle::caption2, onGlow(), ui::FontWeight::semibold))
                .padding(ui::Edges::horizontal, 10)
                .padding(ui::Edges::vertical, 4)
                .background(
                    ui::Capsule().fill(live ? uiColor(m_palette.success, 0.24) : onGlow(0.14)))
                .accessibilityIdentifier(live ? "lb-live" : "lb-practice");
        ui::Node refresh =
            m_vm.leaderboardLoading()
                ? ui::ProgressView().tint(onGlow()).padding(ui::Edges::trailing, 6)
                : ui::Button(icon(PhIcon::arrowsClockwise, 17, onGlow()).padding(6), [m] {
                      m->refreshLeaderboard();
                  }).accessibilityLabel(tr(m_vm, "lb_refresh"));
        ui::Node headerRow = ui::HStack({}, std::move(status), ui::Spacer(), std::move(refresh),
                                        ui::Button(icon(PhIcon::x, 18, onGlow()).padding(6), [m] {
                                            m->leaderboardOpen.set(false);
                                        }).accessibilityLabel(tr(m_vm, "back")));

        const std::string line = m_own.name + " · " + tr(m_vm, lbLeagueKey(m_league)) + " · " +
                                 fillTemplate(tr(m_vm, "lb_xp_fmt"), {m_own.xp});
        const ui::State<NameEditor> editor = m_editor;
        const std::string ownName = m_vm.leaderboard().nickname();
        ui::Node heroRow = ui::HStack(
            {.spacing = 14},
            ui::ZStack({}, ui::Circle().fill(uiColor(m_accent.solid)).frame(56, 56),
                       display(ui::Text("#" + std::to_string(m_rank)), 20, ui::TextStyle::headline)
                           .foregroundColor(uiColor(m_accent.onSolid))
                           .monospacedDigit()),
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
                       displayItalic(ui::Text(tr(m_vm, "lb_title")), 25, ui::TextStyle::title2)
                           .foregroundColor(onGlow())
                           .lineLimit(1)
                           .minimumScaleFactor(0.8)
                           .accessibilityAddTraits(ui::AccessibilityTrait::header),
                       text(line, ui::TextStyle::caption, onGlow(0.84)).lineLimit(2)),
            ui::Spacer(4),
            ui::Button(ui::HStack({.spacing = 4}, icon(PhIcon::userCircle, 15, onGlow()),
                                  text(std::string(firstCharacters(m_own.name, 10)),
                                       ui::TextStyle::caption, onGlow(), ui::FontWeight::semibold)
                                      .lineLimit(1))
                           .padding(ui::Edges::horizontal, 10)
                           .padding(ui::Edges::vertical, 6)
                           .background(ui::Capsule().fill(onGlow(0.14))),
                       // The editor starts from the saved nickname, so saving it untouched
                       // never publishes the translated default name.
                       [editor, ownName] {
                           editor.update([&](NameEditor& e) {
                               e.draft = ownName;
                               e.editing = !e.editing;
                           });
                       })
                .accessibilityIdentifier("lb-name-button"));
        return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                          std::move(headerRow), std::move(heroRow))
            .padding(ui::Edges::horizontal, 22)
            .padding(ui::Edges::vertical, 20)
            .background(glow(m_palette, {0.3, 0.25}, 460));
    }

    ui::Node nameEditor() const {
        AppModel* m = &m_vm;
        const ui::State<NameEditor> editor = m_editor;
        const ui::Binding<std::string> draft = editor.binding().project<std::string>(
            [](const NameEditor& e) { return e.draft; },
            [](NameEditor& e, std::string value) { e.draft = std::move(value); });
        return ui::HStack({.spacing = 8},
                          ui::TextField(tr(m_vm, "lb_name_placeholder"), draft)
                              .accessibilityIdentifier("lb-name-field"),
                          ui::Button(text(tr(m_vm, "lb_name_save"), ui::TextStyle::subheadline,
                                          uiColor(m_accent.onSolid), ui::FontWeight::semibold)
                                         .padding(ui::Edges::horizontal, 14)
                                         .padding(ui::Edges::vertical, 7)
                                         .background(ui::RoundedRectangle(10).fill(
                                             uiColor(m_accent.solid))),
                                     [m, editor] {
                                         m->leaderboard().setNickname(editor->draft);
                                         m->bumpTick();
                                         m->refreshLeaderboard();
                                         editor.update([](NameEditor& e) { e.editing = false; });
                                     })
                              .accessibilityIdentifier("lb-name-save"))
            .padding(12)
            .background(ui::RoundedRectangle(16).fill(uiColor(m_palette.sunken)))
            .transition(ui::Transition::fade());
    }

    ui::Node sortChips() const {
        AppModel* m = &m_vm;
        std::vector<ui::Node> chips;
        const std::pair<LeaderboardSort, std::string_view> sorts[] = {
            {LeaderboardSort::xp, "lb_sort_xp"},
            {LeaderboardSort::streak, "lb_sort_streak"},
            {LeaderboardSort::exercises, "lb_sort_exercises"}};
        for (auto [sort, key] : sorts) {
            const bool selected = m_vm.leaderboardSort() == sort;
            chips.push_back(
                ui::Button(text(tr(m_vm, key), ui::TextStyle::caption,
                                selected ? uiColor(m_accent.onSolid) : uiColor(m_palette.ink2),
                                selected ? ui::FontWeight::semibold : ui::FontWeight::regular)
                               .frame(ui::FrameSpec{.maxWidth = ui::infinity})
                               .padding(ui::Edges::vertical, 8)
                               .background(ui::Capsule().fill(
                                   selected ? uiColor(m_accent.solid) : uiColor(m_palette.sunken))),
                           // An init-capture: clang 14 cannot capture a structured binding.
                           [m, sort = sort] { m->leaderboardSort.set(sort); })
                    .accessibilityToggle(selected)
                    .accessibilityIdentifier("lb-sort-" + std::string(leaderboardSortText(sort))));
        }
        return ui::HStack({.spacing = 8}, std::move(chips)).accessibilityRadioGroup();
    }

    ui::Node podiumColumn(const LeaderboardEntry& entry, std::int64_t rank, double height) const {
        const ui::Color rankColor = uiColor(lbMedalColor(rank, m_mode));
        const bool own = entry.isCurrentUser;
        const double avatar = rank == 1 ? 48 : 40;
        std::vector<ui::Node> column;
        column.push_back(ui::If(rank == 1, icon(PhIcon::crown, 18, rankColor)));
        column.push_back(
            ui::ZStack({},
                       ui::Circle()
                           .fill(own ? uiColor(m_accent.solid) : rankColor.opacity(0.18))
                           .frame(avatar, avatar),
                       text(lbInitials(entry.name), ui::TextStyle::caption,
                            own ? uiColor(m_accent.onSolid) : rankColor, ui::FontWeight::bold)));
        column.push_back(text(entry.name, ui::TextStyle::caption,
                              own ? uiColor(m_accent.text) : uiColor(m_palette.ink),
                              ui::FontWeight::semibold)
                             .lineLimit(1)
                             .frame(ui::FrameSpec{.maxWidth = ui::infinity}));
        column.push_back(
            ui::VStack({.spacing = 2},
                       text("#" + std::to_string(rank), ui::TextStyle::headline, rankColor,
                            ui::FontWeight::bold),
                       // One line that shrinks: a count in the millions stays whole in a
                       // third of a phone's width.
                       ui::Text(lbPrimaryMetric(m_vm, entry, m_vm.leaderboardSort()))
                           .font(font(ui::TextStyle::caption2, ui::FontWeight::semibold))
                           .monospacedDigit()
                           .foregroundColor(uiColor(m_palette.ink2))
                           .lineLimit(1)
                           .minimumScaleFactor(0.7)
                           .padding(ui::Edges::horizontal, 4))
                .frame(ui::FrameSpec{.height = height, .maxWidth = ui::infinity})
                .background(ui::RoundedRectangle(14).fill(own ? uiColor(m_accent.soft)
                                                              : uiColor(m_palette.sunken)))
                .overlay(ui::RoundedRectangle(14).strokeBorder(
                    rank == 1 ? rankColor.opacity(0.55) : uiColor(m_palette.line), 1)));
        return ui::VStack({.spacing = 5}, std::move(column))
            .frame(ui::FrameSpec{.maxWidth = ui::infinity})
            .accessibilityIdentifier("lb-podium-" + std::to_string(rank));
    }

    ui::Node podium() const {
        if (m_rows.size() < 3)
            return ui::Empty();
        return ui::HStack({.alignment = ui::VerticalAlignment::bottom, .spacing = 10},
                          podiumColumn(m_rows[1], 2, 92), podiumColumn(m_rows[0], 1, 116),
                          podiumColumn(m_rows[2], 3, 80))
            .accessibilityIdentifier("lb-podium");
    }

    ui::Node row(const LeaderboardEntry& entry, std::int64_t rank) const {
        const bool own = entry.isCurrentUser;
        const bool medal = rank >= 1 && rank <= 3;
        std::vector<ui::Node> nameLine;
        nameLine.push_back(text(entry.name, ui::TextStyle::subheadline, uiColor(m_palette.ink),
                                own ? ui::FontWeight::semibold : ui::FontWeight::regular)
                               .lineLimit(1));
        // Without a nickname the own name is the "you" text itself: said once, not twice.
        const std::string youBadge = tr(m_vm, "lb_you_badge");
        if (own && entry.name != youBadge)
            nameLine.push_back(text(youBadge, ui::TextStyle::caption2, uiColor(m_accent.text),
                                    ui::FontWeight::semibold)
                                   .padding(ui::Edges::horizontal, 6)
                                   .padding(ui::Edges::vertical, 1)
                                   .background(ui::Capsule().fill(uiColor(m_palette.surface))));
        const std::string counters = fillTemplate(tr(m_vm, "lb_streak_fmt"), {entry.streak}) +
                                     " · " +
                                     fillTemplate(tr(m_vm, "lb_ex_fmt"), {entry.exercisesDone});
        return ui::HStack(
                   {.spacing = 10},
                   ui::Text(std::to_string(rank))
                       .font(font(ui::TextStyle::subheadline,
                                  medal || own ? ui::FontWeight::bold : ui::FontWeight::medium))
                       .monospacedDigit()
                       .foregroundColor(medal ? uiColor(lbMedalColor(rank, m_mode))
                                              : uiColor(m_palette.ink3))
                       .frame(ui::FrameSpec{.width = 24}),
                   ui::ZStack({},
                              ui::Circle()
                                  .fill(own ? uiColor(m_accent.solid) : uiColor(m_palette.surface))
                                  .frame(34, 34),
                              text(lbInitials(entry.name), ui::TextStyle::caption2,
                                   own ? uiColor(m_accent.onSolid) : uiColor(m_palette.ink),
                                   ui::FontWeight::semibold)),
                   ui::VStack(
                       {.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                       ui::HStack({.spacing = 5}, std::move(nameLine)),
                       ui::HStack({.spacing = 5}, icon(PhIcon::flame, 11, uiColor(m_accent.text)),
                                  // Wraps rather than cut: the counts are read in full.
                                  text(counters, ui::TextStyle::caption2, uiColor(m_palette.ink3))
                                      .fixedSize(false, true))),
                   // The names take the width they need; the spacer only what is left.
                   ui::Spacer(8),
                   ui::Text(lbPrimaryMetric(m_vm, entry, m_vm.leaderboardSort()))
                       .font(font(ui::TextStyle::subheadline, ui::FontWeight::semibold))
                       .monospacedDigit()
                       .foregroundColor(own ? uiColor(m_accent.text) : uiColor(m_palette.ink))
                       .lineLimit(1)
                       .fixedSize(true, false)
                       .layoutPriority(1))
            .padding(ui::Edges::horizontal, 14)
            .padding(ui::Edges::vertical, 10)
            .background(own ? uiColor(m_accent.soft) : ui::Color::clear);
    }

    ui::Node list() const {
        std::vector<ui::Node> rows;
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            if (i > 0)
                rows.push_back(tintedDivider(uiColor(m_palette.line, 0.55))
                                   .padding(ui::Edges::horizontal, 14)
                                   .id("divider-" + m_keys[i]));
            rows.push_back(row(m_rows[i], static_cast<std::int64_t>(i) + 1)
                               .id(m_keys[i])
                               .accessibilityIdentifier("lb-row"));
        }
        return ui::VStack({.spacing = 0}, std::move(rows))
            .background(ui::RoundedRectangle(18).fill(uiColor(m_palette.sunken)))
            .clipShape(ui::RoundedRectangle(18))
            .accessibilityIdentifier("lb-list");
    }

    ui::Node practiceHint() const {
        return ui::HStack(
                   {.spacing = 10}, icon(PhIcon::usersThree, 18, m_leagueColor),
                   text(tr(m_vm, "lb_demo_hint"), ui::TextStyle::caption, uiColor(m_palette.ink))
                       .fixedSize(false, true),
                   ui::Spacer(0))
            .padding(12)
            .background(ui::RoundedRectangle(14).fill(m_leagueColor.opacity(0.1)))
            .overlay(ui::RoundedRectangle(14).strokeBorder(m_leagueColor.opacity(0.25), 1));
    }

    AppModel& m_vm;
    const Palette& m_palette;
    const Accent& m_accent;
    ColorMode m_mode;
    std::vector<LeaderboardEntry> m_rows;
    std::vector<std::string> m_keys;
    ui::State<NameEditor> m_editor;
    LeaderboardEntry m_own;
    std::int64_t m_rank = 1;
    LeaderboardLeague m_league = LeaderboardLeague::bronze;
    ui::Color m_leagueColor;
};

} // namespace

ui::Node LeaderboardModalView::body(ui::ViewContext& context) const {
    (void)vm->tick();
    const ui::State<NameEditor> editor = context.state<NameEditor>({});
    return LeaderboardSheet(*vm, context.env<PaletteKey>(), editor).build();
}

} // namespace qb
