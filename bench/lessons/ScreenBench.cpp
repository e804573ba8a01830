// One evaluation of the lesson browsing screens over a generated 10 MB content document:
// rebuild the screen, diff it against the last frame and encode the (empty) change, as every
// published change of the model does. Beside them, a plain list of as many text rows. The
// slide lesson's video tab is also timed playing, tick by tick.
#include "BenchModel.h"
#include "NarrationFakes.h"
#include "Percentiles.h"
#include "core/stores/ProgressStore.h"
#include "lessons/browse/IndexScreen.h"
#include "lessons/browse/LessonListScreen.h"
#include "lessons/browse/LessonRowRule.h"
#include "lessons/slides/SlidesScreen.h"
#include "model/AppModel.h"
#include "platform/ManualClock.h"
#include "platform/ManualMainQueue.h"
#include "theme/Palette.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/PageEvent.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "ui/render/Frame.h"
#include "ui/web/UpdateEncoder.h"
#include "video/player/VideoPlayer.h"
#include "video/views/InteractiveVideoPlayerView.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using qb::bench::OperationTimes;
using qb::bench::TimeUnit;

// The model over a generated 10 MB content, its saved state in memory and its clock stopped,
// with about a third of the hardware lessons done; one for every benchmark of the program.
qb::AppModel* benchModel() {
    static qb::bench::BenchModel shared(10, {.clock = std::make_shared<qb::ManualClock>()});
    static qb::AppModel* const model = [] {
        qb::AppModel* m = shared.model();
        for (const qb::J& lesson : m->content().hw) {
            if (lesson.integer("id") % 3 == 0)
                m->progress().mark("hw." + std::to_string(lesson.integer("id")));
        }
        shared.queue().drain();
        return m;
    }();
    return model;
}

void evaluate(benchmark::State& state, const std::function<qb::ui::Node()>& screen) {
    qb::ManualMainQueue queue;
    qb::ui::Window window(queue, [&] {
        return qb::ui::Node(screen()).environment<qb::PaletteKey>(
            qb::themePalette(qb::ColorMode::light));
    });
    size_t bytes = 0;
    window.onUpdate([&](const qb::ui::WindowUpdate& u) { bytes = qb::ui::encodeUpdate(u).size(); });
    window.update();
    OperationTimes times(TimeUnit::milliseconds);
    size_t sent = 0;
    for (auto _ : state) {
        bytes = 0;
        times.start();
        window.setNeedsUpdate();
        window.update();
        times.stop();
        sent += bytes;
    }
    times.report(state);
    state.counters["bytes_sent"] =
        static_cast<double>(sent) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void BM_CzechMapScreen(benchmark::State& state) {
    qb::AppModel* vm = benchModel();
    evaluate(state, [vm] { return qb::ui::Node(qb::CzechMapScreen{vm}); });
}
BENCHMARK(BM_CzechMapScreen)->Unit(benchmark::kMicrosecond);

void BM_LessonListScreen(benchmark::State& state) {
    qb::AppModel* vm = benchModel();
    state.counters["rows"] = static_cast<double>(vm->content().hw.size());
    evaluate(state, [vm] {
        // The rows as the list's route builds them, from the content and the progress flags.
        return qb::ui::Node(qb::LessonListScreen{
            vm, vm->content().tr("hw_year1", vm->lang()), vm->content().tr("hw_sub", vm->lang()),
            qb::lessonRows(vm->content().hw, {"h", "hw.", &qb::Route::hwLesson}, vm->content(),
                           vm->lang(), vm->progress())});
    });
}
BENCHMARK(BM_LessonListScreen)->Unit(benchmark::kMicrosecond);

// A slide lesson redrawn as every change of the model redraws it: the pager, the bottom bar and
// the video chip, whose video (built from the lesson) is kept between redraws.
void BM_SlidesScreenRedraw(benchmark::State& state) {
    qb::AppModel* vm = benchModel();
    const qb::J lesson = vm->content().hw.front();
    evaluate(state, [vm, lesson] {
        return qb::ui::Node(
            qb::SlidesScreen{vm, vm->content().tr(lesson.str("titleKey"), vm->lang()),
                             vm->content().tr(lesson.str("subKey"), vm->lang()),
                             lesson.arr("slides"), lesson, qb::Route::hwEx(lesson.integer("id"))});
    });
}
BENCHMARK(BM_SlidesScreenRedraw)->Unit(benchmark::kMicrosecond);

bool holdsTextStartingWith(const qb::ui::Node& node, std::string_view start) {
    if (node.kind() == qb::ui::NodeKind::text && node.text().starts_with(start))
        return true;
    for (auto const& child : node.children()) {
        if (holdsTextStartingWith(child, start))
            return true;
    }
    return false;
}

// The slide lesson with its video tab open and playing: each iteration is one 0.04 s tick of
// the player through the rebuild of the screen, the diff and the encoding, timed per tick.
void BM_SlidesVideoTabTick(benchmark::State& state) {
    qb::AppModel* vm = benchModel();
    const qb::J lesson = vm->content().hw.front();
    qb::ManualMainQueue queue;
    std::shared_ptr<qb::VideoPlayer> player;
    qb::ui::Window window(queue, [vm, lesson] {
        return qb::ui::Node(qb::SlidesScreen{vm,
                                             vm->content().tr(lesson.str("titleKey"), vm->lang()),
                                             vm->content().tr(lesson.str("subKey"), vm->lang()),
                                             lesson.arr("slides"), lesson,
                                             qb::Route::hwEx(lesson.integer("id"))})
            .environment<qb::PaletteKey>(qb::themePalette(qb::ColorMode::light));
    });
    window.setEnvironment(qb::ui::Environment().with<qb::VideoPlayerMakerKey>(
        [&player](qb::AppModel& model, qb::ui::ViewContext& context,
                  std::shared_ptr<const qb::InteractiveVideo> video, bool autoPlay) {
            player = std::make_shared<qb::VideoPlayer>(model, context.queue(), std::move(video),
                                                       autoPlay,
                                                       std::make_shared<qb::bench::FakeSpeech>(),
                                                       std::make_shared<qb::bench::NoRecording>());
            return player;
        }));
    size_t sent = 0;
    window.onUpdate([&](const qb::ui::WindowUpdate& u) { sent += qb::ui::encodeUpdate(u).size(); });
    window.update();
    // Opens the video tab as a tap on its chip does.
    const std::string chip = vm->content().tr("vid_tab_video", vm->lang());
    for (auto const& [id, target] : window.frame().targets) {
        if (std::holds_alternative<const qb::ui::ButtonData*>(target.handler) &&
            holdsTextStartingWith(*target.node, chip)) {
            qb::ui::PageEvent tap;
            tap.target = id;
            window.dispatch(tap);
            break;
        }
    }
    for (int i = 0; i < 10 && queue.drain() > 0; ++i) {
    }
    window.update();
    if (!player) {
        state.SkipWithError("the video tab did not open");
        return;
    }
    player->seekTo(8, true);
    queue.advance(std::chrono::milliseconds(40));
    OperationTimes times(TimeUnit::milliseconds);
    qb::bench::Samples perTick;
    for (auto _ : state) {
        if (player->state().activeCheckpoint || player->state().completed) {
            state.PauseTiming();
            player->seekTo(8, true);
            queue.advance(std::chrono::milliseconds(40));
            state.ResumeTiming();
        }
        size_t const before = sent;
        times.start();
        queue.advance(std::chrono::milliseconds(40));
        times.stop();
        perTick.add(static_cast<double>(sent - before));
    }
    times.report(state);
    perTick.report(state, "bytes_", "");
}
BENCHMARK(BM_SlidesVideoTabTick)->Unit(benchmark::kMicrosecond);

// The peer: a list of as many plain text rows, nothing read from the model.
void BM_PlainTextList(benchmark::State& state) {
    const size_t rows = benchModel()->content().hw.size();
    state.counters["rows"] = static_cast<double>(rows);
    evaluate(state, [rows] {
        std::vector<qb::ui::Node> items;
        for (size_t i = 0; i < rows; ++i)
            items.push_back(qb::ui::Text("Lesson " + std::to_string(i)));
        return qb::ui::List(qb::ui::ListStyle::insetGrouped,
                            qb::ui::Section(qb::ui::Empty(), std::move(items)));
    });
}
BENCHMARK(BM_PlainTextList)->Unit(benchmark::kMicrosecond);

} // namespace
