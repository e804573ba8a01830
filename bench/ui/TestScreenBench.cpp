// The browser tests' screen (every primitive of the ui layer, about 360 elements on the page)
// in a window as the program runs it: a tap on its "Add" button through dispatch, rebuild,
// diff and encoding of the update, and one step of its 0.04 s ticker. Each is timed per event
// (p50, p95, p99) beside the screen's first full frame, and beside a window that builds every
// view whole. Taps and first frames come a person's pause apart, ticker steps 0.04 s apart.
#include "FrameNodes.h"
#include "Percentiles.h"
#include "Spacing.h"
#include "TestScreen.h"
#include "platform/ManualMainQueue.h"
#include "ui/PageEvent.h"
#include "ui/Window.h"
#include "ui/render/Frame.h"
#include "ui/web/UpdateEncoder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string_view>
#include <thread>
#include <variant>

using namespace qb::ui;

namespace {

bool holdsText(const Node& node, std::string_view text) {
    if (node.kind() == NodeKind::text && node.text() == text)
        return true;
    for (auto const& child : node.children()) {
        if (holdsText(child, text))
            return true;
    }
    return false;
}

struct ScreenWorld {
    ScreenWorld(bool ticking, bool reuse) {
        model.ticking = ticking;
        window = std::make_unique<Window>(
            queue, [this] { return testScreen(model, *window); },
            Window::Options{.renderHtml = true, .reuseViews = reuse});
        window->onUpdate([this](const WindowUpdate& u) { bytes += encodeUpdate(u).size(); });
        window->update();
        queue.drain();
    }
    std::uint64_t buttonTarget(std::string_view label) const {
        for (auto const& [id, target] : window->frame().targets) {
            if (std::holds_alternative<const ButtonData*>(target.handler) &&
                holdsText(*target.node, label))
                return id;
        }
        return 0;
    }

    qb::ManualMainQueue queue;
    qb::e2e::ScreenModel model;
    std::unique_ptr<Window> window;
    size_t bytes = 0;
};

void TestScreen_FirstFrame(benchmark::State& state) {
    qb::bench::OperationTimes times;
    size_t nodes = 0;
    for (auto _ : state) {
        qb::ManualMainQueue queue;
        qb::e2e::ScreenModel model;
        model.ticking = false;
        std::unique_ptr<Window> window;
        window = std::make_unique<Window>(queue, [&] { return testScreen(model, *window); });
        size_t bytes = 0;
        window->onUpdate([&](const WindowUpdate& u) { bytes = encodeUpdate(u).size(); });
        std::this_thread::sleep_for(qb::bench::personPause);
        times.start();
        window->update();
        benchmark::DoNotOptimize(bytes);
        state.SetIterationTime(std::chrono::duration<double>(times.stop()).count());
        nodes = qb::bench::countNodes(window->frame().root);
    }
    times.report(state);
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(TestScreen_FirstFrame)->Iterations(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

void TestScreen_Tap(benchmark::State& state, bool reuse) {
    ScreenWorld world(false, reuse);
    std::uint64_t const add = world.buttonTarget("Add");
    if (!add) {
        state.SkipWithError("no Add button on the screen");
        return;
    }
    qb::bench::OperationTimes times;
    std::uint64_t sequence = 0;
    world.bytes = 0;
    qb::bench::timeSpaced(state, times, qb::bench::personPause, [&] {
        PageEvent tap;
        tap.target = add;
        tap.sequence = ++sequence;
        world.window->dispatch(tap);
        world.queue.drain();
    });
    times.report(state);
    state.counters["bytes_per_tap"] =
        static_cast<double>(world.bytes) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(TestScreen_Tap, viewsKept, true)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TestScreen_Tap, builtWhole, false)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void TestScreen_Tick(benchmark::State& state, bool reuse) {
    ScreenWorld world(true, reuse);
    qb::bench::OperationTimes times;
    world.bytes = 0;
    qb::bench::timeSpaced(state, times, qb::bench::clockStep,
                          [&] { world.queue.advance(qb::bench::clockStep); });
    times.report(state);
    state.counters["bytes_per_tick"] =
        static_cast<double>(world.bytes) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(TestScreen_Tick, viewsKept, true)
    ->Iterations(150)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TestScreen_Tick, builtWhole, false)
    ->Iterations(150)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
