// Events as a learner sends them to the program: the real root (tabs, navigation stacks,
// sheets) over the real model, its saved state in SQLite, over the generated 10 MB content.
// Each event goes through dispatch, the model and view work it causes, the rebuild, the diff and
// the encoding of what the page is sent; the server time of each is timed on its own, and the
// events are spaced as a person's are (a pause of a few milliseconds between two, or the
// player's own 0.04 s), so each meets the caches as a person's event does, not warmed by the
// last. Each reports p50, p95 and p99 per event, how many were timed and the bytes sent.
//
// Beside each, in the same run, its peer: the same events on a window that builds every view
// whole (the cost without reuse on this machine at this moment), or for an exercise the first
// frame of its screen, which its targets are set against.
//
// Targets:
// - a subject toggled in the school picker over the statistics tab: p95 ≤ 1 ms;
// - a filter chip of the video hub: p95 ≤ 1 ms, ≤ 20 KB sent;
// - opening the video hub the first time: ≤ 16 ms on the main thread, each update;
// - a tick of the video player over the hub: p95 ≤ 0.2 ms;
// - a keystroke in the subnetting exercise and an option tap of an English unit: p95 ≤ 0.25 ×
//   the screen's first frame and ≤ 0.5 ms;
// - a mock exam of 30 unanswered questions submitted over a mistake store of 200: p95 ≤ 5 ms.
#include "BenchModel.h"
#include "FrameNodes.h"
#include "NarrationFakes.h"
#include "Percentiles.h"
#include "app/root/NativeRoot.h"
#include "core/stores/MistakeStore.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "platform/ManualMainQueue.h"
#include "ui/Controls.h"
#include "ui/PageEvent.h"
#include "ui/Window.h"
#include "ui/render/Frame.h"
#include "ui/web/UpdateEncoder.h"
#include "video/VideoCatalogStore.h"
#include "video/player/VideoPlayer.h"
#include "video/views/InteractiveVideoPlayerView.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace {

using namespace std::chrono_literals;
using qb::bench::OperationTimes;
using qb::ui::Node;

constexpr std::size_t kMegabytes = 10;

// The pause between two events of a person (taps, keys).
constexpr auto kPersonPause = 5ms;

bool holdsText(const Node& node, std::string_view text) {
    if (node.kind() == qb::ui::NodeKind::text && node.text() == text)
        return true;
    for (const auto& child : node.children())
        if (holdsText(child, text))
            return true;
    return false;
}

bool holdsIdentifier(const Node& node, std::string_view identifier) {
    if (const auto* m = node.findLast<qb::ui::modifier::AccessibilityIdentifier>();
        m && m->id == identifier)
        return true;
    for (const auto& child : node.children())
        if (holdsIdentifier(child, identifier))
            return true;
    return false;
}

// The program's root window over the model, as the program runs it: every model publish asks
// for an update, every update is encoded for the page, and the video player narrates with the
// benchmark's speech fake.
class RootSession {
public:
    explicit RootSession(bool reuseViews = true)
        : m_fixture(kMegabytes,
                    {.savedState = qb::bench::SavedState::sqlite, .tutorialSeen = true}) {
        m_model = m_fixture.model();
        if (!m_fixture.loaded())
            return;
        qb::AppModel* m = m_model;
        m_window = std::make_unique<qb::ui::Window>(
            m_fixture.queue(), [m] { return Node(qb::NativeRoot{m}); },
            qb::ui::Window::Options{.renderHtml = true, .reuseViews = reuseViews});
        m_window->setEnvironment(qb::ui::Environment().with<qb::VideoPlayerMakerKey>(
            [this](qb::AppModel& vm, qb::ui::ViewContext& context,
                   std::shared_ptr<const qb::InteractiveVideo> video, bool autoPlay) {
                m_player = std::make_shared<qb::VideoPlayer>(
                    vm, context.localQueue(), std::move(video), autoPlay,
                    std::make_shared<qb::bench::FakeSpeech>(),
                    std::make_shared<qb::bench::NoRecording>());
                return m_player;
            }));
        m_token = m_model->observers().subscribe([this] { m_window->setNeedsUpdate(); });
        m_window->onUpdate([this](const qb::ui::WindowUpdate& update) {
            m_bytes += qb::ui::encodeUpdate(update).size();
        });
        m_window->setNeedsUpdate();
        settle();
    }
    ~RootSession() {
        m_window.reset();
        m_player.reset();
    }
    RootSession(const RootSession&) = delete;
    RootSession& operator=(const RootSession&) = delete;

    bool ready() const { return m_window != nullptr; }
    qb::AppModel& model() { return *m_model; }
    qb::ManualMainQueue& queue() { return m_fixture.queue(); }
    qb::ui::Window& window() { return *m_window; }
    const std::shared_ptr<qb::VideoPlayer>& player() const { return m_player; }

    // Runs what the turn posted until nothing is left, as the program's loop does: the window
    // updates through the update it posts itself. An update called besides it would find
    // nothing changed and build the whole frame again, which the program never does.
    void settle() { queue().drain(); }

    // The target of the first node handled by a `Handler` that satisfies `matches`; 0 when
    // there is none.
    template <typename Handler>
    std::uint64_t target(const std::function<bool(const Node&)>& matches) const {
        for (const auto& [id, found] : m_window->frame().targets)
            if (std::holds_alternative<Handler>(found.handler) && found.enabled &&
                matches(*found.node))
                return id;
        return 0;
    }
    std::uint64_t buttonWithText(std::string_view text) const {
        return target<const qb::ui::ButtonData*>([&](const Node& n) { return holdsText(n, text); });
    }
    std::uint64_t buttonWithIdentifier(std::string_view identifier) const {
        return target<const qb::ui::ButtonData*>(
            [&](const Node& n) { return holdsIdentifier(n, identifier); });
    }
    std::vector<std::uint64_t> textFields() const {
        std::vector<std::uint64_t> fields;
        for (const auto& [id, found] : m_window->frame().targets)
            if (std::holds_alternative<const qb::ui::TextFieldData*>(found.handler) &&
                found.enabled)
                fields.push_back(id);
        return fields;
    }

    // Sends one event and finishes the turn it starts; the bytes the page was sent.
    std::size_t send(qb::ui::PageEvent event) {
        event.sequence = ++m_sequence;
        m_bytes = 0;
        m_window->dispatch(event);
        settle();
        return m_bytes;
    }
    std::size_t tap(std::uint64_t target) {
        qb::ui::PageEvent event;
        event.type = qb::ui::PageEvent::Type::tap;
        event.target = target;
        return send(event);
    }
    std::size_t type(std::uint64_t target, std::string text) {
        qb::ui::PageEvent event;
        event.type = qb::ui::PageEvent::Type::input;
        event.target = target;
        event.text = std::move(text);
        return send(event);
    }
    // Moves the queue's clock by `step`, firing the timers due (the player's ticker).
    std::size_t advance(std::chrono::milliseconds step) {
        m_bytes = 0;
        queue().advance(step);
        return m_bytes;
    }
    void clearBytes() { m_bytes = 0; }
    std::size_t bytes() const { return m_bytes; }

private:
    qb::bench::BenchModel m_fixture;
    qb::AppModel* m_model = nullptr;
    std::unique_ptr<qb::ui::Window> m_window;
    std::shared_ptr<qb::VideoPlayer> m_player;
    qb::ObserverToken m_token;
    std::size_t m_bytes = 0;
    std::uint64_t m_sequence = 0;
};

// Times `event` once per iteration, with `pause` and then `before` ahead of each, outside the
// time; `event` returns the bytes it sent, or nothing when it could not be sent (which ends the
// run with an error).
bool timeSpaced(benchmark::State& state, OperationTimes& times, qb::bench::Samples& bytes,
                std::chrono::milliseconds pause,
                const std::function<std::optional<std::size_t>()>& event,
                const std::function<void()>& before = {}) {
    for (auto _ : state) {
        if (before)
            before();
        std::this_thread::sleep_for(pause);
        times.start();
        const std::optional<std::size_t> sent = event();
        const auto took = times.stop();
        if (!sent) {
            state.SkipWithError("the event found no target");
            return false;
        }
        bytes.add(static_cast<double>(*sent));
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
    return true;
}

void reportEvents(benchmark::State& state, OperationTimes& times, qb::bench::Samples& bytes) {
    times.report(state);
    bytes.report(state, "bytes_", "");
}

// The subject `key`'s name as the screens show it.
std::string subjectName(qb::AppModel& model, std::string_view key) {
    for (const qb::J& subject : model.content().subjects)
        if (subject.str("icon") == key)
            return qb::tr(model, subject.str("key"));
    return {};
}

// Registers `run` on a window that keeps views and, as its peer in the same run, on one that
// builds every view whole.
bool keptAndWhole(const std::string& name, void (*run)(benchmark::State&, bool),
                  benchmark::IterationCount iterations) {
    for (const bool reuse : {true, false})
        benchmark::RegisterBenchmark((name + (reuse ? "/viewsKept" : "/builtWhole")).c_str(),
                                     [run, reuse](benchmark::State& state) { run(state, reuse); })
            ->Iterations(iterations)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    return true;
}

// The statistics tab with the school picker open above it; each event toggles the networking
// subject, off and on again.
void StatsSubjectToggle(benchmark::State& state, bool reuse) {
    RootSession session(reuse);
    if (!session.ready()) {
        state.SkipWithError("the generated content did not load");
        return;
    }
    session.model().tab.set(qb::AppTab::progress);
    session.model().schoolPickerOpen.set(true);
    session.settle();
    const std::string name = subjectName(session.model(), "wifi");
    OperationTimes times;
    qb::bench::Samples bytes;
    timeSpaced(state, times, bytes, kPersonPause, [&]() -> std::optional<std::size_t> {
        const std::uint64_t chip = session.buttonWithText(name);
        if (!chip)
            return std::nullopt;
        return session.tap(chip);
    });
    reportEvents(state, times, bytes);
}
[[maybe_unused]] const bool statsSubjectToggleRegistered =
    keptAndWhole("StatsSubjectToggle", StatsSubjectToggle, 300);

// The video hub; each event taps the next filter chip: all, then subjects one by one.
void HubFilterChip(benchmark::State& state, bool reuse) {
    RootSession session(reuse);
    if (!session.ready()) {
        state.SkipWithError("the generated content did not load");
        return;
    }
    session.model().practicePath.set({qb::Route::videos()});
    session.settle();
    // The person looks at the hub before a chip: its opening motion has settled.
    session.advance(1s);
    const std::vector<std::string> filters{"all", "wifi", "chip", "all", "cz", "function", "books"};
    std::size_t next = 0;
    OperationTimes times;
    qb::bench::Samples bytes;
    timeSpaced(state, times, bytes, kPersonPause, [&]() -> std::optional<std::size_t> {
        const std::uint64_t chip =
            session.buttonWithIdentifier("video-filter-" + filters[next++ % filters.size()]);
        if (!chip)
            return std::nullopt;
        return session.tap(chip);
    });
    reportEvents(state, times, bytes);
}
[[maybe_unused]] const bool hubFilterChipRegistered =
    keptAndWhole("HubFilterChip", HubFilterChip, 300);

// The video hub opened for the first time in a fresh program from the practice home, as a
// person opens it a moment after start (the program makes the video catalog on a worker once
// its first screen is out; the benchmark waits for it as the person's moment would): every
// update the main thread runs until the cards show is timed on its own. The iteration time is
// the slowest update's.
void HubFirstOpen(benchmark::State& state) {
    OperationTimes updates(qb::bench::TimeUnit::milliseconds);
    for (auto _ : state) {
        RootSession session;
        if (!session.ready()) {
            state.SkipWithError("the generated content did not load");
            return;
        }
        for (int wait = 0;
             wait < 5000 && !qb::VideoCatalogStore::isReady(session.model().sharedContent(),
                                                            session.model().lang());
             ++wait)
            std::this_thread::sleep_for(1ms);
        OperationTimes::Clock::duration slowest{};
        session.model().practicePath.set({qb::Route::videos()});
        updates.start();
        session.window().update();
        slowest = std::max(slowest, updates.stop());
        // Whatever the opening left to do: background work reporting back, one turn at a time.
        for (int turn = 0; turn < 200 && !session.buttonWithIdentifier("video-filter-all");
             ++turn) {
            std::this_thread::sleep_for(1ms);
            updates.start();
            const std::size_t ran = session.queue().drain();
            session.window().update();
            const auto took = updates.stop();
            if (ran > 0)
                slowest = std::max(slowest, took);
        }
        state.SetIterationTime(std::chrono::duration<double>(slowest).count());
        if (!session.buttonWithIdentifier("video-filter-all")) {
            state.SkipWithError("the hub showed no filter chips");
            return;
        }
    }
    updates.report(state, "update_");
}
BENCHMARK(HubFirstOpen)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

// The player sheet over the video hub, opened from the hub's first card: each event is one
// 0.04 s step of the player's clock, 0.04 s apart.
void PlayerTickOverHub(benchmark::State& state, bool reuse) {
    RootSession session(reuse);
    if (!session.ready()) {
        state.SkipWithError("the generated content did not load");
        return;
    }
    session.model().practicePath.set({qb::Route::videos()});
    session.settle();
    const std::uint64_t card = session.target<const qb::ui::ButtonData*>([](const Node& n) {
        const auto* m = n.findLast<qb::ui::modifier::AccessibilityIdentifier>();
        return m && m->id.starts_with("video-card-lesson_");
    });
    if (!card) {
        state.SkipWithError("the hub shows no lesson card");
        return;
    }
    session.tap(card);
    session.advance(40ms);
    if (!session.player()) {
        state.SkipWithError("the player sheet did not open");
        return;
    }
    const auto restart = [&] {
        session.player()->resumeAfterCheckpoint();
        session.player()->seekTo(1, true);
        session.advance(40ms);
    };
    restart();
    OperationTimes times;
    qb::bench::Samples bytes;
    timeSpaced(
        state, times, bytes, 40ms,
        [&]() -> std::optional<std::size_t> { return session.advance(40ms); },
        [&] {
            const auto& playing = session.player()->state();
            if (playing.activeCheckpoint || playing.completed || !playing.isPlaying)
                restart();
        });
    reportEvents(state, times, bytes);
    const qb::ui::Frame& frame = session.window().frame();
    state.counters["page_nodes"] = static_cast<double>(qb::bench::countNodes(frame.root));
    if (!frame.presentations.empty())
        state.counters["sheet_nodes"] =
            static_cast<double>(qb::bench::countNodes(frame.presentations.front().content));
}
[[maybe_unused]] const bool playerTickOverHubRegistered =
    keptAndWhole("PlayerTickOverHub", PlayerTickOverHub, 200);

// The first frame of the screen at the end of `path`: the update that shows it when the
// learner steps onto it from the page before, spaced as the events are.
void timeFirstFrames(RootSession& session, const std::vector<qb::Route>& path,
                     OperationTimes& frames, int count) {
    std::vector<qb::Route> before(path.begin(), path.end() - 1);
    for (int i = 0; i < count; ++i) {
        session.model().practicePath.set(before);
        session.settle();
        std::this_thread::sleep_for(kPersonPause);
        frames.start();
        session.model().practicePath.set(path);
        session.settle();
        frames.stop();
    }
}

void reportAgainstFirstFrame(benchmark::State& state, OperationTimes& times,
                             qb::bench::Samples& bytes, OperationTimes& firstFrames) {
    reportEvents(state, times, bytes);
    firstFrames.report(state, "first_frame_");
    state.counters["p95_to_first_frame_p50"] =
        times.percentile(0.95) / firstFrames.percentile(0.50);
}

// The subnetting exercise; each event types one more character of an address into one field,
// starting again when the address is whole.
void VlsmKeystroke(benchmark::State& state) {
    RootSession session;
    if (!session.ready()) {
        state.SkipWithError("the generated content did not load");
        return;
    }
    using qb::Route;
    const std::vector<Route> path{Route::netYears(), Route::netMap(), Route::netLesson(1),
                                  Route::netEx(1)};
    OperationTimes firstFrames;
    timeFirstFrames(session, path, firstFrames, 20);
    const std::string address = "192.168.10.64";
    std::size_t length = 0;
    OperationTimes times;
    qb::bench::Samples bytes;
    timeSpaced(state, times, bytes, kPersonPause, [&]() -> std::optional<std::size_t> {
        const std::vector<std::uint64_t> fields = session.textFields();
        if (fields.size() < 6)
            return std::nullopt;
        length = length % address.size() + 1;
        return session.type(fields[5], address.substr(0, length));
    });
    reportAgainstFirstFrame(state, times, bytes, firstFrames);
}
BENCHMARK(VlsmKeystroke)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The first English unit; each event taps an option of its first reading question, the two
// options in turn.
void EnglishOptionTap(benchmark::State& state) {
    RootSession session;
    if (!session.ready()) {
        state.SkipWithError("the generated content did not load");
        return;
    }
    using qb::Route;
    const std::vector<Route> path{Route::enYears(), Route::enMap(1), Route::enLesson(1, 1),
                                  Route::enEx(1, 1)};
    OperationTimes firstFrames;
    timeFirstFrames(session, path, firstFrames, 20);
    const std::optional<qb::J> lesson = session.model().content().enLesson(1, 1);
    const std::vector<qb::J> questions = lesson ? lesson->arr("readQuiz") : std::vector<qb::J>();
    const std::vector<std::string> options =
        questions.empty() ? std::vector<std::string>() : questions.front().strs("options");
    if (options.size() < 2) {
        state.SkipWithError("the unit has no reading question of two options");
        return;
    }
    std::size_t next = 0;
    OperationTimes times;
    qb::bench::Samples bytes;
    timeSpaced(state, times, bytes, kPersonPause, [&]() -> std::optional<std::size_t> {
        const std::uint64_t option = session.buttonWithText(options[next++ % 2]);
        if (!option)
            return std::nullopt;
        return session.tap(option);
    });
    reportAgainstFirstFrame(state, times, bytes, firstFrames);
}
BENCHMARK(EnglishOptionTap)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A mock exam of 30 questions submitted with none answered, over a mistake store already
// holding 200: 30 mistakes filed (or counted again). A fresh exam is drawn before each,
// outside the time.
void ExamCheckFilingMistakes(benchmark::State& state) {
    RootSession session;
    if (!session.ready()) {
        state.SkipWithError("the generated content did not load");
        return;
    }
    qb::AppModel& model = session.model();
    for (int i = 0; i < 200; ++i)
        model.mistakes().record("biology", "Earlier", "Earlier question " + std::to_string(i),
                                {"a", "b", "c"}, 1, "", "");
    const auto text = [&](std::string_view key) { return qb::tr(model, key); };
    OperationTimes times;
    qb::bench::Samples bytes;
    std::size_t filed = 0;
    for (auto _ : state) {
        model.practicePath.set({});
        session.settle();
        model.practicePath.set({qb::Route::exam()});
        // The first study activity of the day lights the streak in a sheet above the page.
        model.streakModal.set(std::nullopt);
        session.settle();
        const std::uint64_t full = session.buttonWithText(text("exam_full"));
        if (full)
            session.tap(full);
        const std::uint64_t start = session.buttonWithText(text("exam_start"));
        if (start)
            session.tap(start);
        model.streakModal.set(std::nullopt);
        session.settle();
        const std::uint64_t submit = session.buttonWithText(text("exam_submit"));
        if (!full || !start || !submit) {
            state.SkipWithError(!full    ? "no length chip"
                                : !start ? "no start button"
                                         : "no submit button");
            return;
        }
        const std::size_t before = model.mistakes().items().size();
        std::this_thread::sleep_for(kPersonPause);
        times.start();
        const std::size_t sent = session.tap(submit);
        const auto took = times.stop();
        bytes.add(static_cast<double>(sent));
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        filed = std::max(filed, model.mistakes().items().size() - before);
    }
    reportEvents(state, times, bytes);
    state.counters["mistakes"] = static_cast<double>(model.mistakes().items().size());
}
BENCHMARK(ExamCheckFilingMistakes)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
