// One tick of the video player as the program runs it: the real root over a generated 10 MB
// content, the video hub on the practice path and the player sheet open above it on a
// generated 20-scene video (with a code scene), narrated by a speech fake that speaks each beat
// for a while. The page's part is played too: every canvas and measured view gets the size a
// 390-point phone reports for it, so the diagrams and the time bar draw as they do there. Each
// iteration advances the main queue by 0.04 s, 40 ms after the last one began (as the ticker
// fires, not back to back): the clock step, the rebuild of the root, the diff and the encoding
// of what the page is sent, timed per tick (p50, p95, p99) with the bytes each tick sends (mean,
// p95 and the largest: a new beat sends its new layout). One run per stage theme, and two
// beside a window that builds every view whole.
#include "BenchModel.h"
#include "NarrationFakes.h"
#include "Percentiles.h"
#include "app/root/NativeRoot.h"
#include "model/AppModel.h"
#include "platform/ManualMainQueue.h"
#include "ui/View.h"
#include "ui/Window.h"
#include "ui/web/UpdateEncoder.h"
#include "video/InteractiveVideoBuilder.h"
#include "video/PageSizes.h"
#include "video/player/VideoPlayer.h"
#include "video/views/InteractiveVideoPlayerView.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// 19 slides of five points, a tip each, and a code scene: 20 scenes.
qb::J twentySceneLesson() {
    std::string slides;
    for (int s = 0; s < 19; ++s) {
        slides += std::string(s ? "," : "") + R"({"kicker": "Část", "title": "Téma )" +
                  std::to_string(s) + R"(", "lines": [)";
        for (int l = 0; l < 5; ++l)
            slides += std::string(l ? "," : "") + "\"" + std::to_string(l + 1) +
                      ". Směrovač předává pakety podle tabulky a maska určuje síť.\"";
        slides += R"(], "tip": "Zapamatuj si: /24 má 254 hostitelů."})";
    }
    const std::string lesson =
        R"({"slides": [)" + slides +
        R"(], "code": "using System;\nclass P {\n  static void Main() {\n    int a = 5;\n    Console.WriteLine(a);\n  }\n}",
        "quiz": [{"prompt": "Kolik?", "options": ["1", "2"], "correct": 1}]})";
    return qb::J::parse(lesson).value_or(qb::J());
}

// The model over the generated 10 MB content, its saved state in SQLite as the program keeps it
// and its tutorial seen, the video hub on the practice path and the player sheet open above it.
struct FrameWorld {
    FrameWorld(const std::string& subjectKey, bool reuse)
        : fixture(10, {.savedState = qb::bench::SavedState::sqlite, .tutorialSeen = true}),
          queue(fixture.queue()) {
        model = fixture.model();
        if (!model)
            return;
        window = std::make_unique<qb::ui::Window>(
            queue, [m = model] { return qb::ui::Node(qb::NativeRoot{m}); },
            qb::ui::Window::Options{.renderHtml = true, .reuseViews = reuse});
        window->setEnvironment(qb::ui::Environment().with<qb::VideoPlayerMakerKey>(
            [this](qb::AppModel& vm, qb::ui::ViewContext& context,
                   std::shared_ptr<const qb::InteractiveVideo> video, bool autoPlay) {
                player = std::make_shared<qb::VideoPlayer>(
                    vm, context.localQueue(), std::move(video), autoPlay,
                    std::make_shared<qb::bench::PacedSpeech>(queue, 2.5),
                    std::make_shared<qb::bench::NoRecording>());
                return player;
            }));
        token = model->observers().subscribe([this] { window->setNeedsUpdate(); });
        window->onUpdate(
            [this](const qb::ui::WindowUpdate& u) { bytes += qb::ui::encodeUpdate(u).size(); });
        model->tab.set(qb::AppTab::practice);
        model->practicePath.set({qb::Route::videos()});
        settle();
        model->openVideo(qb::InteractiveVideoBuilder::fromLesson({.id = "lesson_bench",
                                                                  .title = "Sítě",
                                                                  .subjectKey = subjectKey,
                                                                  .lesson = twentySceneLesson()},
                                                                 model->content(), qb::UiLang::cs));
        settle();
    }
    ~FrameWorld() {
        window.reset();
        player.reset();
    }
    void settle() {
        for (int i = 0; i < 10 && queue.drain() > 0; ++i) {
        }
        window->update();
        measure();
    }
    // The page's reports of the sizes of the views that appeared in the last update, and the
    // update they cause.
    void measure() {
        if (sizes.report(*window))
            window->update();
    }

    qb::bench::BenchModel fixture;
    qb::ManualMainQueue& queue;
    qb::AppModel* model = nullptr;
    std::unique_ptr<qb::ui::Window> window;
    std::shared_ptr<qb::VideoPlayer> player;
    qb::ObserverToken token;
    qb::bench::PhonePageSizes sizes;
    std::size_t bytes = 0;
};

void PlayerTick(benchmark::State& state, const std::string& subjectKey, double startAt,
                bool reuse = true) {
    FrameWorld world(subjectKey, reuse);
    if (!world.player) {
        state.SkipWithError("the player sheet did not open");
        return;
    }
    // A negative start is a second into the last scene, the code walkthrough.
    if (startAt < 0)
        startAt = world.player->playingVideo().scenes.back().startSec + 1;
    world.player->seekTo(startAt, true);
    world.queue.advance(std::chrono::milliseconds(40));
    world.bytes = 0;
    std::size_t ticks = 0;
    qb::bench::Samples sent;
    std::size_t sentTotal = 0;
    qb::bench::OperationTimes times;
    world.measure();
    auto next = qb::bench::OperationTimes::Clock::now();
    for (auto _ : state) {
        state.PauseTiming();
        if (world.player->state().activeCheckpoint || world.player->state().completed) {
            world.player->seekTo(startAt, true);
            world.queue.advance(std::chrono::milliseconds(40));
            world.measure();
        }
        next += std::chrono::milliseconds(40);
        std::this_thread::sleep_until(next);
        state.ResumeTiming();
        std::size_t const before = world.bytes;
        auto const start = qb::bench::OperationTimes::Clock::now();
        world.queue.advance(std::chrono::milliseconds(40));
        world.measure();
        times.add(qb::bench::OperationTimes::Clock::now() - start);
        sent.add(static_cast<double>(world.bytes - before));
        sentTotal += world.bytes - before;
        ++ticks;
    }
    times.report(state);
    state.counters["bytes_per_tick"] =
        static_cast<double>(sentTotal) / static_cast<double>(std::max<std::size_t>(ticks, 1));
    if (!sent.empty()) {
        state.counters["bytes_p95"] = sent.percentile(0.95);
        state.counters["bytes_max"] = sent.max();
    }
}

// The same tick on a window that builds every view whole: the peer in the same run.
void PlayerTickBuiltWhole(benchmark::State& state, const std::string& subjectKey, double startAt) {
    PlayerTick(state, subjectKey, startAt, false);
}

// The ticks are paced as the ticker fires them, so each run takes its 250 ticks' 10 s.
void paced(benchmark::internal::Benchmark* run) {
    run->Unit(benchmark::kMicrosecond)->Iterations(250);
}

// A point beat of the second scene for each theme; the code scene for the walkthrough.
BENCHMARK_CAPTURE(PlayerTick, network, std::string("wifi"), 8.0)->Apply(paced);
BENCHMARK_CAPTURE(PlayerTick, wave, std::string("bolt"), 8.0)->Apply(paced);
BENCHMARK_CAPTURE(PlayerTick, graph, std::string("function"), 8.0)->Apply(paced);
BENCHMARK_CAPTURE(PlayerTick, code, std::string("code"), 8.0)->Apply(paced);
BENCHMARK_CAPTURE(PlayerTick, molecule, std::string("flask"), 8.0)->Apply(paced);
BENCHMARK_CAPTURE(PlayerTick, timeline, std::string("cz"), 8.0)->Apply(paced);
BENCHMARK_CAPTURE(PlayerTick, audioWave, std::string("uk"), 8.0)->Apply(paced);
BENCHMARK_CAPTURE(PlayerTick, dataChart, std::string("pg"), 8.0)->Apply(paced);
BENCHMARK_CAPTURE(PlayerTick, codeWalkthrough, std::string("code"), -1.0)->Apply(paced);
BENCHMARK_CAPTURE(PlayerTickBuiltWhole, network, std::string("wifi"), 8.0)->Apply(paced);
BENCHMARK_CAPTURE(PlayerTickBuiltWhole, codeWalkthrough, std::string("code"), -1.0)->Apply(paced);

} // namespace
