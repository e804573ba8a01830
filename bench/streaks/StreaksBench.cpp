// The pieces the practice home rebuilds on every model publish (also at 25 Hz beneath the
// video sheet): the streak pill, both streak cards, the leaderboard card over 50 live rows and
// the full assistant card, over 120 saved streak days. Target: 150 µs median for all of them
// together. Argument 1: today recorded by this build; 0: the same days as an earlier build
// saved them. The peer is the same window updating a tree of plain texts. Publishes come a
// person's pause apart.
#include "Percentiles.h"
#include "Spacing.h"
#include "core/stores/LeaderboardEntry.h"
#include "core/stores/StreakStore.h"
#include "model/AppModel.h"
#include "platform/LocalCalendar.h"
#include "platform/ManualMainQueue.h"
#include "platform/SqliteKeyValueStore.h"
#include "streaks/LeaderboardCard.h"
#include "streaks/QuillAiHomeCard.h"
#include "streaks/StreakCard.h"
#include "streaks/StreakHeaderPill.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/testing/TestHost.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

namespace {

// A model over the real content, 120 streak days up to today and 50 live rows.
struct HomeFixture {
    // `recorded`: today recorded by this build; otherwise the days as an earlier build left
    // them, which makes every redraw walk the whole list through the calendar.
    explicit HomeFixture(bool recorded) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillbrook-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? pattern : std::string();
        if (folder.empty())
            return;
        auto opened = qb::SqliteKeyValueStore::open(folder / "defaults.sqlite3");
        if (!opened.store)
            return;
        std::shared_ptr<qb::KeyValueStore> defaults = std::move(opened.store);
        auto clock = std::make_shared<qb::SystemClock>();
        auto calendar = std::make_shared<qb::LocalCalendar>();
        // The 120 days before today; today is recorded by the model below, as a study activity
        // of this build records it (which also saves the running streak's length).
        std::string days;
        for (int offset = -120; offset <= -1; ++offset)
            days += (days.empty() ? "" : ",") +
                    calendar->dayText(*calendar->addingDays(clock->now(), offset));
        defaults->setText(qb::StreakStore::daysKey, days);
        qb::AppModelSetup setup{clock,
                                calendar,
                                std::filesystem::path(QB_SOURCE_DIR) / "resources/content.json",
                                {},
                                qb::AccountServices::system(queue, defaults, folder)};
        setup.updater.commit = "dev";
        model = std::make_unique<qb::AppModel>(std::move(setup));
        if (recorded)
            model->streak().recordToday();
        else
            defaults->setText(qb::StreakStore::daysKey,
                              days + "," + calendar->dayText(clock->now()));
        std::vector<qb::LeaderboardEntry> rows;
        for (int i = 0; i < 50; ++i)
            rows.push_back({"u" + std::to_string(i), "Learner " + std::to_string(i), 2000 - i * 37,
                            100 - i, i % 30, 40, false});
        model->remoteLeaderboard.set(rows);
        model->leaderboardLive.set(true);
    }
    ~HomeFixture() {
        model.reset();
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    qb::ManualMainQueue queue;
    std::filesystem::path folder;
    std::unique_ptr<qb::AppModel> model;
};

// Each iteration: the window told that the model changed, then rebuilt, diffed and encoded.
void timeUpdates(qb::ui::TestHost& host, benchmark::State& state) {
    host.update();
    qb::bench::OperationTimes times;
    qb::bench::timeSpaced(state, times, qb::bench::personPause, [&] {
        host.window().setNeedsUpdate();
        host.update();
    });
    times.report(state);
}

void HomePiecesRebuild(benchmark::State& state) {
    HomeFixture f(state.range(0) != 0);
    if (!f.model) {
        state.SkipWithError("no model");
        return;
    }
    qb::ui::TestHost host;
    host.setEnvironment<qb::PaletteKey>(qb::themePalette(qb::ColorMode::dark));
    qb::AppModel* m = f.model.get();
    host.show([m] {
        return qb::ui::VStack({}, qb::streakPill(*m), qb::StreakCard{m, false},
                              qb::StreakCard{m, true}, qb::LeaderboardCard{m, false},
                              qb::QuillAiHomeCard{m, false});
    });
    host.update();
    timeUpdates(host, state);
}
BENCHMARK(HomePiecesRebuild)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

// The peer: the same window updating 150 plain texts in stacks.
void PlainTreeRebuild(benchmark::State& state) {
    qb::ui::TestHost host;
    host.show([] {
        std::vector<qb::ui::Node> rows;
        for (int i = 0; i < 30; ++i)
            rows.push_back(qb::ui::HStack({}, qb::ui::Text("a" + std::to_string(i)),
                                          qb::ui::Text("b"), qb::ui::Text("c"), qb::ui::Text("d"),
                                          qb::ui::Text("e")));
        return qb::ui::VStack({}, std::move(rows));
    });
    host.update();
    timeUpdates(host, state);
}
BENCHMARK(PlainTreeRebuild)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
