// The search tab, the practice home and the statistics tab over the generated content (10 MB,
// about 2,700 search hits; and 50 MB).
// - Keystroke: the text-input event of the search field through filter, rebuild, diff and
//   encode of the real SearchScreen in a ui::Window, typing realistic queries a character at a
//   time and taking them back the same way. Target: p95 ≤ 5 ms on 10 MB.
// - Tick: one `tick` publish of the home and of the statistics, rebuild + diff + encode.
//   Target: 2 ms each on 10 MB, alone and after a setting is written (the path of every
//   settings change: the colour mode, the language, the streak, a subject toggled). Also
//   after a lesson is marked done, when the progress figures are counted again (no target).
// - Cold index: building the search index with its normalised hays. Target: 20 ms on 10 MB.
// Each reports p50, p95 and p99 per operation; the counters also give the rows the last frame
// held and the bytes sent. Keystrokes and publishes come a person's pause apart.
#include "BenchModel.h"
#include "FrameNodes.h"
#include "Percentiles.h"
#include "Spacing.h"
#include "core/stores/ProgressStore.h"
#include "home/PracticeHome.h"
#include "home/SearchIndex.h"
#include "home/SearchScreen.h"
#include "home/StatsScreen.h"
#include "model/AppModel.h"
#include "platform/ManualMainQueue.h"
#include "ui/Window.h"
#include "ui/render/Frame.h"
#include "ui/web/UpdateEncoder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

// The model's saved state in memory, its tutorial seen as a learner who has used the program
// finds it.
qb::bench::BenchModelOptions homeOptions() {
    return {.savedState = qb::bench::SavedState::memory, .tutorialSeen = true};
}

// A screen of the model in a window as the program runs it: a model publish marks the window
// for an update, and every update is encoded for the page.
struct ScreenWindow {
    ScreenWindow(qb::bench::BenchModel& f, std::function<qb::ui::Node()> root)
        : window(f.queue(), std::move(root)) {
        token = f.model()->observers().subscribe([this] { window.setNeedsUpdate(); });
        window.onUpdate([this](const qb::ui::WindowUpdate& update) {
            bytes = qb::ui::encodeUpdate(update).size();
        });
        settle(f.queue());
    }
    void settle(qb::ManualMainQueue& queue) {
        window.update();
        while (queue.drain() > 0)
            window.update();
    }

    qb::ui::Window window;
    qb::ObserverToken token;
    std::size_t bytes = 0;
};

std::uint64_t textFieldTarget(const qb::ui::Frame& frame) {
    for (const auto& [id, target] : frame.targets)
        if (std::holds_alternative<const qb::ui::TextFieldData*>(target.handler))
            return id;
    return 0;
}

// What a learner types, one character at a time: short and long words, two-word queries, a
// one-letter start that matches most hits.
std::vector<std::string> keystrokes() {
    const std::vector<std::string> queries{"rocnik site", "matematika", "prog", "lekce 12",
                                           "fyzika",      "german",     "s",    "kniha"};
    std::vector<std::string> texts;
    for (const std::string& query : queries) {
        for (std::size_t n = 1; n <= query.size(); ++n)
            texts.push_back(query.substr(0, n));
        for (std::size_t n = query.size(); n-- > 0;)
            texts.push_back(query.substr(0, n));
    }
    return texts;
}

void SearchKeystroke(benchmark::State& state) {
    qb::bench::BenchModel f(static_cast<std::size_t>(state.range(0)), homeOptions());
    if (!f.loaded()) {
        state.SkipWithError("the generated content did not load");
        return;
    }
    qb::AppModel* m = f.model();
    ScreenWindow screen(f, [m] { return qb::ui::Node(qb::SearchScreen{m}); });
    const std::vector<std::string> texts = keystrokes();
    const std::size_t hits = qb::buildSearch(*m).size();
    qb::bench::OperationTimes times;
    std::size_t bytes = 0;
    std::size_t next = 0;
    std::uint64_t sequence = 0;
    qb::bench::timeSpaced(state, times, qb::bench::personPause, [&] {
        qb::ui::PageEvent input;
        input.type = qb::ui::PageEvent::Type::input;
        input.target = textFieldTarget(screen.window.frame());
        input.sequence = ++sequence;
        input.text = texts[next++ % texts.size()];
        screen.bytes = 0;
        screen.window.dispatch(input);
        screen.window.update();
        bytes += screen.bytes;
    });
    times.report(state);
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["nodes"] =
        static_cast<double>(qb::bench::countNodes(screen.window.frame().root));
    state.counters["bytes_sent"] =
        static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
// Each query typed and taken back twice over.
BENCHMARK(SearchKeystroke)
    ->Arg(10)
    ->Arg(50)
    ->Iterations(204)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

// What is written to the saved state before each tick.
enum class Write {
    nothing,    // a tick alone (a mistake or a setting of another screen)
    setting,    // a setting, as every settings change writes one
    completion, // a lesson marked done: the progress figures are counted again
};

template <typename Screen, Write write>
void TickPublish(benchmark::State& state) {
    qb::bench::BenchModel f(10, homeOptions());
    if (!f.loaded()) {
        state.SkipWithError("the generated content did not load");
        return;
    }
    qb::AppModel* m = f.model();
    ScreenWindow screen(f, [m] { return qb::ui::Node(Screen{m}); });
    qb::bench::OperationTimes times;
    std::size_t bytes = 0;
    std::int64_t lesson = 0;
    qb::bench::timeSpaced(state, times, qb::bench::personPause, [&] {
        screen.bytes = 0;
        if (write == Write::completion)
            m->progress().defaults().setBool("done.net." + std::to_string(++lesson % 50), true);
        else if (write == Write::setting)
            m->progress().setMode(++lesson % 2 ? qb::ColorMode::dark : qb::ColorMode::light);
        m->bumpTick();
        screen.window.update();
        bytes += screen.bytes;
    });
    times.report(state);
    state.counters["nodes"] =
        static_cast<double>(qb::bench::countNodes(screen.window.frame().root));
    state.counters["bytes_sent"] =
        static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(TickPublish<qb::PracticeHome, Write::nothing>)
    ->Name("TickPublish_Home")
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK(TickPublish<qb::StatsScreen, Write::nothing>)
    ->Name("TickPublish_Stats")
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK(TickPublish<qb::PracticeHome, Write::setting>)
    ->Name("TickPublish_Home_AfterASettingWrite")
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK(TickPublish<qb::StatsScreen, Write::setting>)
    ->Name("TickPublish_Stats_AfterASettingWrite")
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK(TickPublish<qb::PracticeHome, Write::completion>)
    ->Name("TickPublish_Home_AfterACompletion")
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK(TickPublish<qb::StatsScreen, Write::completion>)
    ->Name("TickPublish_Stats_AfterACompletion")
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

void ColdSearchIndex(benchmark::State& state) {
    qb::bench::BenchModel f(10, homeOptions());
    if (!f.loaded()) {
        state.SkipWithError("the generated content did not load");
        return;
    }
    const std::shared_ptr<const qb::Content> content = f.model()->sharedContent();
    const auto active = f.model()->activeSubjectKeys();
    qb::bench::OperationTimes times;
    std::size_t hits = 0;
    for (auto _ : state) {
        const auto start = qb::bench::OperationTimes::Clock::now();
        qb::SearchIndex index(content, f.model()->lang(), active);
        times.add(qb::bench::OperationTimes::Clock::now() - start);
        hits = index.hits().size();
        benchmark::DoNotOptimize(hits);
    }
    times.report(state);
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(ColdSearchIndex)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
