// How long a main-queue turn spends on the screen: rebuild the root, diff it against the last
// frame and encode what changed, for a large screen where one text changes and for screens
// driven by a 0.04 s timer. Each update is timed (p50, p95, p99); the counters also report the
// bytes sent to the page. Screens whose rows declare their inputs are measured beside the same
// screens built whole, in the same run. Updates are spaced as they come: a person's pause
// before a text change or a first frame, the clock's 0.04 s before a timer's step.
#include "FrameNodes.h"
#include "Percentiles.h"
#include "Spacing.h"
#include "platform/ManualMainQueue.h"
#include "ui/Controls.h"
#include "ui/Image.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/View.h"
#include "ui/Window.h"
#include "ui/render/Frame.h"
#include "ui/web/UpdateEncoder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <tuple>

using namespace qb::ui;

namespace {

// A lesson-list-like row: badge, two texts, a progress count, a chevron: eight nodes.
struct Row {
    int index;
    std::string title;
    Node body(ViewContext&) const { return rowNodes(index, title); }
    static Node rowNodes(int index, const std::string& title) {
        return HStack({.spacing = 14},
                      Text(std::to_string(index))
                          .font(Font::system(TextStyle::headline))
                          .frame(34, 34)
                          .background(RoundedRectangle(10).fill(Color::rgb(0xFAECE5))),
                      VStack({.alignment = HorizontalAlignment::leading, .spacing = 4},
                             Text(title).font(
                                 Font::system(TextStyle::body).weight(FontWeight::semibold)),
                             Text("Networking, year 2")
                                 .font(Font::system(TextStyle::subheadline))
                                 .foregroundColor(Color::rgb(0x5E564C))),
                      Spacer(),
                      Text("3 / 10").font(Font::system(TextStyle::caption).monospacedDigit()),
                      Icon("ph-caret-right").frame(14, 14).foregroundColor(Color::rgb(0x8F8577)))
            .padding(16)
            .background(RoundedRectangle(20).fill(Color::white))
            .overlay(RoundedRectangle(20).strokeBorder(Color::rgb(0xE4DACB), 1))
            .id("row-" + std::to_string(index));
    }
};

// The same row declaring its inputs, as the app's list rows do.
struct KeptRow {
    int index;
    std::string title;
    auto inputs() const { return std::tie(index, title); }
    Node body(ViewContext&) const { return Row::rowNodes(index, title); }
};

enum class Rows { built, kept };

Node bigScreen(Rows kind, int changed, const std::string& text) {
    std::vector<Node> rows;
    for (int i = 0; i < 200; ++i) {
        std::string title = i == changed ? text : "Lesson " + std::to_string(i);
        if (kind == Rows::kept)
            rows.push_back(KeptRow{i, std::move(title)});
        else
            rows.push_back(Row{i, std::move(title)});
    }
    return ScrollView(
        VStack({.alignment = HorizontalAlignment::leading, .spacing = 12}, std::move(rows))
            .padding(16));
}

void RebuildDiffEncode_OneTextChanged(benchmark::State& state, Rows kind) {
    qb::ManualMainQueue queue;
    int generation = 0;
    Window window(queue,
                  [&] { return bigScreen(kind, 117, "Lesson " + std::to_string(generation)); });
    size_t bytes = 0;
    window.onUpdate([&](const WindowUpdate& u) { bytes = encodeUpdate(u).size(); });
    window.update();
    size_t const nodes = qb::bench::countNodes(window.frame().root);
    size_t totalBytes = 0;
    qb::bench::OperationTimes times;
    qb::bench::timeSpaced(state, times, qb::bench::personPause, [&] {
        ++generation;
        window.update();
        totalBytes += bytes;
    });
    times.report(state);
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["bytes_sent"] =
        static_cast<double>(totalBytes) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(RebuildDiffEncode_OneTextChanged, rowsBuilt, Rows::built)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RebuildDiffEncode_OneTextChanged, rowsKept, Rows::kept)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void FirstFrame(benchmark::State& state, Rows kind) {
    size_t bytes = 0;
    qb::bench::OperationTimes times;
    for (auto _ : state) {
        qb::ManualMainQueue queue;
        Window window(queue, [&] { return bigScreen(kind, -1, ""); });
        window.onUpdate([&](const WindowUpdate& u) { bytes = encodeUpdate(u).size(); });
        std::this_thread::sleep_for(qb::bench::personPause);
        times.start();
        window.update();
        state.SetIterationTime(std::chrono::duration<double>(times.stop()).count());
    }
    times.report(state);
    state.counters["bytes_sent"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(FirstFrame, rowsBuilt, Rows::built)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FirstFrame, rowsKept, Rows::kept)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A full screen under a clock: the 200 rows and a time text a 0.04 s timer moves.
struct ClockedScreen {
    Rows kind;
    Node body(ViewContext& ctx) const {
        auto elapsed = ctx.state<int>(0);
        char time[16];
        std::snprintf(time, sizeof time, "%d:%02d", *elapsed / 1500, (*elapsed / 25) % 60);
        return VStack({}, Text(std::string(time) + "." + std::to_string(*elapsed % 25)),
                      bigScreen(kind, -1, ""))
            .onTimer(0.04, [elapsed] { elapsed.set(*elapsed + 1); });
    }
};

void TimerTick_FullScreen(benchmark::State& state, Rows kind) {
    qb::ManualMainQueue queue;
    Window window(queue, [kind] { return Node(ClockedScreen{kind}); });
    size_t bytes = 0;
    window.onUpdate([&](const WindowUpdate& u) { bytes = encodeUpdate(u).size(); });
    window.update();
    queue.drain();
    size_t const nodes = qb::bench::countNodes(window.frame().root);
    size_t totalBytes = 0;
    qb::bench::OperationTimes times;
    qb::bench::timeSpaced(state, times, qb::bench::clockStep, [&] {
        queue.advance(qb::bench::clockStep);
        totalBytes += bytes;
    });
    times.report(state);
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["bytes_per_tick"] =
        static_cast<double>(totalBytes) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(TimerTick_FullScreen, rowsBuilt, Rows::built)
    ->Iterations(150)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TimerTick_FullScreen, rowsKept, Rows::kept)
    ->Iterations(150)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A video-player-like screen: a stage with a caption whose spoken part grows, a time bar, the
// time and a chapter list, all driven by one 0.04 s timer.
struct Player {
    Node body(ViewContext& ctx) const {
        auto elapsed = ctx.state<double>(0);
        double const t = *elapsed;
        int const spoken = static_cast<int>(t * 12) % 60;
        std::string const caption =
            "Směrovač předává pakety mezi sítěmi podle své směrovací tabulky a adres.";
        std::vector<Node> chapters;
        for (int i = 0; i < 12; ++i) {
            bool const current = i == static_cast<int>(t / 10) % 12;
            chapters.push_back(
                HStack({.spacing = 10},
                       Text(std::to_string(i * 10) + " s")
                           .font(Font::system(TextStyle::caption).monospacedDigit())
                           .frame({.width = 38, .alignment = Alignment::leading}),
                       Text("Chapter " + std::to_string(i + 1))
                           .fontWeight(current ? FontWeight::semibold : FontWeight::regular),
                       Spacer())
                    .padding(Edges::horizontal, 14)
                    .padding(Edges::vertical, 10)
                    .background(current ? Color::rgb(0xFAECE5) : Color::clear));
        }
        char time[16];
        std::snprintf(time, sizeof time, "%d:%02d", static_cast<int>(t) / 60,
                      static_cast<int>(t) % 60);
        return VStack({.alignment = HorizontalAlignment::leading, .spacing = 12},
                      VStack({.alignment = HorizontalAlignment::leading, .spacing = 14},
                             HStack({}, Text("NET"), Text("Scene 2 / 6"), Spacer(), Text("CC"),
                                    Text("1×")),
                             Text("Routing").font(Font::system(TextStyle::title2).bold()),
                             StyledText({TextRun{caption.substr(0, static_cast<size_t>(spoken)),
                                                 Color::rgb(0xFFFFFF)},
                                         TextRun{caption.substr(static_cast<size_t>(spoken)),
                                                 Color::rgb(0x8F8577)}}))
                          .padding(16)
                          .frame({.maxWidth = infinity,
                                  .minHeight = 350,
                                  .alignment = Alignment::topLeading})
                          .background(RoundedRectangle(22).fill(Color::rgb(0x101820))),
                      HStack({},
                             Text(time).font(Font::system(TextStyle::caption).monospacedDigit()),
                             Spacer(), Text("2:00")),
                      ZStack({.alignment = Alignment::leading},
                             Capsule().fill(Color::rgb(0xF1E9DC)).frame({.height = 6}),
                             Capsule().fill(Color::rgb(0xD9612A)).frame(3 + t * 2.5, 6)),
                      VStack({.alignment = HorizontalAlignment::leading, .spacing = 0},
                             std::move(chapters)))
            .onTimer(0.04, [elapsed] { elapsed.set(*elapsed + 0.04); });
    }
};

void BM_TimerTick(benchmark::State& state) {
    qb::ManualMainQueue queue;
    Window window(queue, [] { return Node(Player{}); });
    size_t bytes = 0;
    window.onUpdate([&](const WindowUpdate& u) { bytes = encodeUpdate(u).size(); });
    window.update();
    queue.drain();
    size_t const nodes = qb::bench::countNodes(window.frame().root);
    size_t totalBytes = 0;
    qb::bench::OperationTimes times;
    qb::bench::timeSpaced(state, times, qb::bench::clockStep, [&] {
        // Fires the timer; its state change posts one update, which advance() runs.
        queue.advance(qb::bench::clockStep);
        totalBytes += bytes;
    });
    times.report(state);
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["bytes_per_tick"] =
        static_cast<double>(totalBytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TimerTick)->Iterations(150)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
