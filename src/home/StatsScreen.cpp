#include "home/StatsScreen.h"

#include "core/content/TextTemplate.h"
#include "core/stores/ProgressSums.h"
#include "home/HomeLook.h"
#include "home/SubjectOrder.h"
#include "model/AppModel.h"
#include "streaks/LeaderboardCard.h"
#include "streaks/StreakCard.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/IndexVisuals.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

namespace {

ui::Node metric(const Palette& palette, std::string label, std::string value) {
    const std::string spoken = value + ", " + label;
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
                      display(ui::Text(std::move(value)), 22, ui::TextStyle::title)
                          .monospacedDigit()
                          .foregroundColor(uiColor(palette.ink))
                          .lineLimit(1)
                          .minimumScaleFactor(0.6),
                      kicker(ui::Text(std::move(label))).foregroundColor(uiColor(palette.ink3)))
        .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
        .accessibilityLabel(spoken);
}

ui::Node statRow(AppModel& vm, const Palette& palette, const RankedSubject& ranked) {
    const bool open = isOpenSubject(ranked.subject);
    const bool hasBar = open && ranked.part.totalEx > 0;
    const std::string name = tr(vm, ranked.subject.str("key"));
    const std::string detail =
        hasBar ? fillTemplate(tr(vm, "stats_ex_fmt"), {ranked.part.doneEx, ranked.part.totalEx})
               : tr(vm, "stats_locked");
    const Accent accent = subjectAccent(vm, palette, ranked.subject);
    return ui::HStack(
               {.spacing = 12}, SubjectIcon{ranked.subject.str("icon"), open, 36, vm.mode()},
               ui::VStack(
                   {.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                   ui::HStack({.alignment = ui::VerticalAlignment::firstTextBaseline},
                              styledText(name, ui::TextStyle::body,
                                         uiColor(open ? palette.ink : palette.ink3),
                                         ui::FontWeight::semibold)
                                  .lineLimit(1),
                              ui::Spacer(8),
                              styledText(detail, ui::TextStyle::footnote, uiColor(palette.ink2))
                                  .monospacedDigit()),
                   ui::If(hasBar,
                          ProgressBar{.value = hasBar ? static_cast<double>(ranked.part.doneEx) /
                                                            static_cast<double>(ranked.part.totalEx)
                                                      : 0,
                                      .height = 6,
                                      .fill = uiColor(accent.solid)})))
        .padding(ui::Edges::horizontal, 14)
        .padding(ui::Edges::vertical, 12)
        .accessibilityLabel(name + ", " + detail);
}

} // namespace

ui::Node StatsScreen::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel& m = *vm;
    (void)m.tick();
    ProgressSums& sums = m.progressSums();
    const ProgressSum sum = sums.overall(m.activeSubjectKeys());
    const std::vector<RankedSubject> ranked = rankedSubjects(
        m.activeSubjects(), [&sums](const J& subject) { return sums.subject(subject); });

    std::vector<SpectrumBarPart> parts;
    for (const auto& r : ranked)
        if (isOpenSubject(r.subject))
            parts.push_back({subjectAccent(m, palette, r.subject), r.part.doneEx, r.part.totalEx});

    ui::Node figures = GlassCard{ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 16},
        ui::HStack(
            {.alignment = ui::VerticalAlignment::top, .spacing = 12},
            metric(palette, tr(m, "stats_pct_label"),
                   fillTemplate(tr(m, "stats_pct_fmt"), {percentDone(sum.doneEx, sum.totalEx)})),
            metric(palette, tr(m, "stats_ex_label"),
                   fillTemplate(tr(m, "stats_ex_fmt"), {sum.doneEx, sum.totalEx})),
            metric(palette, tr(m, "stats_units_label"),
                   fillTemplate(tr(m, "stats_units_fmt"), {sum.doneUnits, sum.openUnits}))),
        SpectrumBar{std::move(parts), 10, uiColor(palette.sunken)})};

    std::vector<ui::Node> rows;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        rows.push_back(statRow(m, palette, ranked[i]).id(std::to_string(i)));
        if (i + 1 < ranked.size())
            rows.push_back(
                lineRule(palette).padding(ui::Edges::leading, 62).id("rule" + std::to_string(i)));
    }

    ui::Node column =
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 18},
                   std::move(figures), StreakCard{.vm = &m}, LeaderboardCard{.vm = &m},
                   subjectsHeader(m, tr(m, "stats_section")),
                   softSurface(ui::VStack({.spacing = 0}, std::move(rows)), 20))
            .padding(16)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::topLeading});
    return ui::Node(Paper{ui::ScrollView(std::move(column))}).navigationTitle(tr(m, "stats_title"));
}

} // namespace qb
