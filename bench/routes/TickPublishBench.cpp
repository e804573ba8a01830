// One `tick` publish of the real root, as after a completion: the model's tick grows, and the
// window rebuilds the root, diffs it against the last frame and encodes what changed. The
// content is the 10 MB generated document (15 MB for a year list of more than 100 rows); the
// practice path is five routes deep, or ends on each networking page in turn (net_rows: the
// year-1 list's rows). The peer in the same run is the same publish with the practice home
// alone, so the figure of the routes reads apart from this machine's speed of the moment.
// Publishes come a person's pause apart, as after the events that cause them. Reports p50, p95
// and p99 per publish, the nodes of the frame and the bytes sent.
#include "BenchModel.h"
#include "FrameNodes.h"
#include "Percentiles.h"
#include "Spacing.h"
#include "app/root/NativeRoot.h"
#include "model/AppModel.h"
#include "ui/Window.h"
#include "ui/render/Frame.h"
#include "ui/web/UpdateEncoder.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The program's model and root window over the generated content, on a queue the benchmark
// runs by hand; the saved state in memory with the tutorial seen.
struct RunningRoot {
    qb::bench::BenchModel fixture;
    std::unique_ptr<qb::ui::Window> window;
    qb::ObserverToken token;
    std::size_t bytes = 0;

    explicit RunningRoot(std::size_t megabytes)
        : fixture(megabytes, {.savedState = qb::bench::SavedState::memory, .tutorialSeen = true}) {
        if (!fixture.loaded())
            return;
        qb::AppModel* m = fixture.model();
        window = std::make_unique<qb::ui::Window>(fixture.queue(),
                                                  [m] { return qb::ui::Node(qb::NativeRoot{m}); });
        token = m->observers().subscribe([this] { window->setNeedsUpdate(); });
        window->onUpdate([this](const qb::ui::WindowUpdate& update) {
            bytes = qb::ui::encodeUpdate(update).size();
        });
    }

    bool loaded() const { return fixture.loaded(); }
    qb::AppModel& model() { return *fixture.model(); }

    void settle() {
        window->update();
        while (fixture.queue().drain() > 0)
            window->update();
    }
};

void publishTicks(benchmark::State& state, std::vector<qb::Route> path,
                  std::size_t megabytes = 10) {
    RunningRoot root(megabytes);
    if (!root.loaded()) {
        state.SkipWithError("the generated content did not load");
        return;
    }
    root.model().practicePath.set(std::move(path));
    root.settle();
    const std::size_t nodes = qb::bench::countNodes(root.window->frame().root);
    qb::bench::OperationTimes times;
    std::size_t bytes = 0;
    qb::bench::timeSpaced(state, times, qb::bench::personPause, [&] {
        root.bytes = 0; // a frame without changes sends nothing
        root.model().bumpTick();
        root.window->update();
        bytes += root.bytes;
    });
    times.report(state);
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["net_rows"] = static_cast<double>(root.model().content().netLessons.size());
    state.counters["bytes_sent"] =
        static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void BM_TickPublish_PathFiveDeep(benchmark::State& state) {
    // A lesson's quiz opened from its list, then the next lesson from the quiz's end.
    using qb::Route;
    publishTicks(state, {Route::netYears(), Route::netMap(), Route::netLesson(2), Route::netEx(2),
                         Route::netLesson(3)});
}
BENCHMARK(BM_TickPublish_PathFiveDeep)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The networking pages one by one on top of the path, as the learner walks down to a quiz:
// the years, the year-1 list (every generated lesson a row), a lesson, its quiz.
void BM_TickPublish_NetYears(benchmark::State& state) {
    publishTicks(state, {qb::Route::netYears()});
}
BENCHMARK(BM_TickPublish_NetYears)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TickPublish_NetMap(benchmark::State& state) {
    publishTicks(state, {qb::Route::netYears(), qb::Route::netMap()});
}
BENCHMARK(BM_TickPublish_NetMap)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The 10 MB document holds fewer than 100 networking lessons; 15 MB holds more.
void BM_TickPublish_NetMapOver100Rows(benchmark::State& state) {
    publishTicks(state, {qb::Route::netYears(), qb::Route::netMap()}, 15);
}
BENCHMARK(BM_TickPublish_NetMapOver100Rows)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_TickPublish_NetLesson(benchmark::State& state) {
    publishTicks(state, {qb::Route::netYears(), qb::Route::netMap(), qb::Route::netLesson(2)});
}
BENCHMARK(BM_TickPublish_NetLesson)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_TickPublish_NetEx(benchmark::State& state) {
    publishTicks(state, {qb::Route::netYears(), qb::Route::netMap(), qb::Route::netLesson(2),
                         qb::Route::netEx(2)});
}
BENCHMARK(BM_TickPublish_NetEx)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TickPublish_HomeAlone(benchmark::State& state) {
    publishTicks(state, {});
}
BENCHMARK(BM_TickPublish_HomeAlone)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
