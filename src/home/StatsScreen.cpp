#include "home/StatsScreen.h"

#include "core/stores/ProgressSums.h"
#include "home/HomeLook.h"
#include "home/StatsScreenFigures.h"
#include "home/StatsScreenRow.h"
#include "home/SubjectOrder.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "streaks/LeaderboardCard.h"
#include "streaks/LeaderboardRules.h"
#include "streaks/StreakCard.h"
#include "streaks/StreakFacts.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Memo.h"
#include "ui/Text.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qb {

ui::Node StatsScreen::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel& m = *vm;
    AppModel* mp = vm;
    (void)m.tick();
    const ColorMode mode = m.mode();
    const UiLang lang = m.lang();
    ProgressSums& sums = m.progressSums();
    const ProgressSum sum = sums.overall(m.activeSubjectKeys());
    const std::vector<RankedSubject> ranked = rankedSubjects(
        m.activeContentSubjects(), [&sums](const J& subject) { return sums.subject(subject); });

    StatsScreenFigures figures{.vm = mp, .sum = sum, .shares = {}, .mode = mode, .lang = lang};
    std::vector<ui::Node> rows;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        std::string key = ranked[i].subject->key;
        if (ranked[i].subject->open)
            figures.shares.push_back({key, ranked[i].part.doneEx, ranked[i].part.totalEx});
        // Named by subject, so a row keeps its place in the page when others come or go.
        const std::string id = key;
        rows.push_back(ui::Node(StatsScreenRow{.vm = mp,
                                               .subject = ranked[i].subject->subject,
                                               .key = std::move(key),
                                               .part = ranked[i].part,
                                               .mode = mode,
                                               .lang = lang})
                           .id(id));
        // The rule under a row is named by that row too: named by place, every rule after a
        // row that came or went would be another's and the list would be sent as moves.
        if (i + 1 < ranked.size())
            rows.push_back(lineRule(palette).padding(ui::Edges::leading, 62).id("rule-" + id));
    }

    // The cards read the streak and the leaderboard alone, which a change of subjects leaves:
    // what each shows is its inputs, so they are kept while those stay.
    const std::vector<LeaderboardEntry>& entries = m.leaderboardEntries();
    const auto ownEntry = lbOwnEntry(m, entries);
    ui::Node streak = ui::Memo{std::tuple{mp, StreakFacts::read(m), mode, lang},
                               [mp] { return ui::Node(StreakCard{.vm = mp}); }};
    ui::Node leaderboard =
        ui::Memo{std::tuple{mp, entries, ownEntry, m.leaderboardSort(), mode, lang},
                 [mp] { return ui::Node(LeaderboardCard{.vm = mp}); }};

    ui::Node column =
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 18},
                   std::move(figures), std::move(streak), std::move(leaderboard),
                   subjectsHeader(m, tr(m, "stats_section")),
                   softSurface(ui::VStack({.spacing = 0}, std::move(rows)), 20))
            .padding(16)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::topLeading});
    return ui::Node(Paper{ui::ScrollView(std::move(column))}).navigationTitle(tr(m, "stats_title"));
}

} // namespace qb
