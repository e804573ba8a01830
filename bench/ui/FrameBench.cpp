// How long a main-queue turn spends on the screen: rebuild the root, diff it against the last
// frame and encode what changed, for a large screen where one text changes and for a screen
// driven by a 0.04 s timer. The counters report the bytes sent to the page.
#include "FrameNodes.h"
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
#include <string>

using namespace qb::ui;

namespace {

// A lesson-list-like row: badge, two texts, a progress count, a chevron: eight nodes.
struct Row {
    int index;
    std::string title;
    Node body(ViewContext&) const {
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

Node bigScreen(int changed, const std::string& text) {
    std::vector<Node> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back(Row{i, i == changed ? text : "Lesson " + std::to_string(i)});
    return ScrollView(
        VStack({.alignment = HorizontalAlignment::leading, .spacing = 12}, std::move(rows))
            .padding(16));
}

void BM_RebuildDiffEncode_OneTextChanged(benchmark::State& state) {
    qb::ManualMainQueue queue;
    int generation = 0;
    Window window(queue, [&] { return bigScreen(117, "Lesson " + std::to_string(generation)); });
    size_t bytes = 0;
    window.onUpdate([&](const WindowUpdate& u) { bytes = encodeUpdate(u).size(); });
    window.update();
    size_t const nodes = qb::bench::countNodes(window.frame().root);
    size_t totalBytes = 0;
    for (auto _ : state) {
        ++generation;
        window.update();
        totalBytes += bytes;
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["bytes_sent"] =
        static_cast<double>(totalBytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RebuildDiffEncode_OneTextChanged)->Unit(benchmark::kMicrosecond);

void BM_FirstFrame(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        qb::ManualMainQueue queue;
        Window window(queue, [&] { return bigScreen(-1, ""); });
        window.onUpdate([&](const WindowUpdate& u) { bytes = encodeUpdate(u).size(); });
        window.update();
    }
    state.counters["bytes_sent"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMicrosecond);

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
    for (auto _ : state) {
        // Fires the timer; its state change posts one update, which advance() runs.
        queue.advance(std::chrono::milliseconds(40));
        totalBytes += bytes;
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["bytes_per_tick"] =
        static_cast<double>(totalBytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TimerTick)->Unit(benchmark::kMicrosecond);

} // namespace
