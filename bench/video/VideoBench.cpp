// The video player's clock: one step plus every value the stage reads after it (scene, beat,
// caption with its karaoke split, voice, accent, score), with speech narration and with a
// recording whose timeline retimes the video, on a 30-scene video the builder made. Beside it,
// as peers in the same run: a bare scene lookup and retiming the video from scratch (what the
// player would pay per step without keeping the retimed video).
//
// The catalog: the first listing of a generated 10 MB content, and the hub's listings of the
// kept catalog under a filter after it, as a filter chip asks for.
//
// Times per operation are reported as p50, p95 and p99 counters (microseconds).
#include "BenchModel.h"
#include "ContentGenerator.h"
#include "Percentiles.h"
#include "model/AppModel.h"
#include "video/InteractiveVideoBuilder.h"
#include "video/TimelineApplication.h"
#include "video/VideoCatalogStore.h"
#include "video/player/VideoPlayer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kMegabyte = 1000 * 1000;

// Speech that has always just started: the step speaks, reads and moves on.
class QuietSpeech final : public qb::SpeechNarration {
public:
    void speakIfNeeded(std::string_view cueKey, std::string_view, double) override {
        if (cueKey != m_cue)
            m_cue = cueKey;
    }
    void stop(bool resetCue) override {
        if (resetCue)
            m_cue.clear();
    }
    bool isSpeaking() const override { return false; }
    std::int64_t spokenCharIndex() const override { return 7; }
    const std::string& finishedCueKey() const override { return m_cue; }
    std::optional<TimePoint> finishedAt() const override { return std::nullopt; }
    void setOnChange(std::function<void()>) override {}
    std::shared_ptr<qb::AudioPlayer> audio() const override { return nullptr; }

private:
    std::string m_cue;
};

// A recording that is ready and plays on by one step whenever asked for its time.
class SteadyRecording final : public qb::RecordedNarration {
public:
    explicit SteadyRecording(std::shared_ptr<const qb::VideoAudioTimeline> timeline)
        : m_timeline(std::move(timeline)) {}
    void prepare(const std::string&, const std::string&) override {}
    void ensurePlaying(double, double, bool) override {}
    void stopAndCancel() override {}
    qb::StudioAudioState state() const override { return qb::StudioAudioState::ready; }
    std::shared_ptr<const qb::VideoAudioTimeline> timeline() const override { return m_timeline; }
    bool didFinishNaturally() const override { return false; }
    bool hasPlayer() const override { return true; }
    double currentTime() const override { return position; }
    double duration() const override { return m_timeline->durationSec; }
    void pause() override {}
    void setRate(double) override {}
    void setMuted(bool) override {}
    void moveTo(double time, double, bool, bool) override { position = time; }
    void setOnChange(std::function<void()>) override {}
    std::shared_ptr<qb::AudioPlayer> audio() const override { return nullptr; }

    double position = 0;

private:
    std::shared_ptr<const qb::VideoAudioTimeline> m_timeline;
};

// A lesson of 30 slides of six lines and a tip, with a quiz, as the builder reads it.
qb::J thirtySlideLesson() {
    std::string slides;
    for (int s = 0; s < 30; ++s) {
        slides += std::string(s ? "," : "") + R"({"kicker": "Část", "title": "Téma )" +
                  std::to_string(s) + R"(: směrování a adresy IPv4", "lines": [)";
        for (int l = 0; l < 6; ++l)
            slides += std::string(l ? "," : "") + "\"" + std::to_string(l + 1) +
                      ". Směrovač předává pakety podle tabulky, maska /24 určuje síť a TCP "
                      "potvrzuje doručení 😀 dál\"";
        slides += R"(], "tip": "Zapamatuj si: 192.168.1.0/24 má 254 hostitelů."})";
    }
    const std::string lesson =
        R"({"slides": [)" + slides +
        R"(], "quiz": [{"prompt": "Kolik?", "options": ["1", "2"], "correct": 1},
                       {"prompt": "Co?", "options": ["a", "b", "c"], "correct": 0}]})";
    return qb::J::parse(lesson).value_or(qb::J());
}

// A timeline that shortens every beat a little and gives each word a cue.
std::shared_ptr<const qb::VideoAudioTimeline> timelineOf(const qb::InteractiveVideo& video) {
    auto timeline = std::make_shared<qb::VideoAudioTimeline>();
    double start = 0;
    for (const auto& scene : video.scenes) {
        qb::VideoSceneTiming timing{scene.index, start, start, {}};
        double at = 0;
        for (const auto& beat : scene.timelineBeats) {
            qb::VideoBeatTiming beatTiming{beat.id, at, at + beat.durationSec * 0.9, {}};
            for (std::int64_t w = 1; w <= 16; ++w)
                beatTiming.words.push_back({at + 0.2 * static_cast<double>(w), 6 * w});
            at = beatTiming.endInSceneSec;
            timing.beats.push_back(std::move(beatTiming));
        }
        timing.endSec = start + at;
        start = timing.endSec;
        timeline->scenes.push_back(std::move(timing));
    }
    timeline->durationSec = start;
    return timeline;
}

// A model over an empty content, its saved state in SQLite as the program keeps it, and the
// video the player plays.
struct World {
    World() : fixture("{}", {.savedState = qb::bench::SavedState::sqlite}) {
        content = std::make_shared<const qb::Content>(qb::J());
        video = std::make_shared<const qb::InteractiveVideo>(
            qb::InteractiveVideoBuilder::fromLesson({.id = "lesson_bench",
                                                     .title = "Sítě",
                                                     .subjectKey = "wifi",
                                                     .lesson = thirtySlideLesson()},
                                                    *content, qb::UiLang::cs));
        timeline = timelineOf(*video);
    }

    qb::bench::BenchModel fixture;
    std::shared_ptr<const qb::Content> content;
    std::shared_ptr<const qb::InteractiveVideo> video;
    std::shared_ptr<const qb::VideoAudioTimeline> timeline;
};

World& world() {
    static World w;
    return w;
}

// Everything the stage reads after a step, folded so that nothing is optimised away.
double readStage(const qb::VideoPlayer& player) {
    const auto moment = player.moment();
    double fold =
        moment.beatProgress + moment.sceneProgress + static_cast<double>(moment.spokenUnits);
    fold += player.isVoiceActive() ? 1 : 0;
    fold += static_cast<double>(player.subjAccent().solid.red());
    fold += static_cast<double>(player.correctCheckpoints() + player.checkpointCount());
    fold += player.endTime() + player.state().currentTimeSec;
    return fold;
}

// `steady` is the recording when there is one: it plays on by one step before each.
void runClock(benchmark::State& state, std::shared_ptr<qb::RecordedNarration> recording,
              SteadyRecording* steady) {
    auto& w = world();
    qb::VideoPlayer player(*w.fixture.model(), w.fixture.queue(), w.video, true,
                           std::make_shared<QuietSpeech>(), recording);
    player.play();
    qb::bench::OperationTimes times;
    double fold = 0;
    for (auto _ : state) {
        if (player.state().currentTimeSec > player.endTime() - 2 ||
            player.state().activeCheckpoint) {
            state.PauseTiming();
            player.resumeAfterCheckpoint();
            player.seekTo(0, true);
            if (steady)
                steady->position = 0;
            state.ResumeTiming();
        }
        if (steady)
            steady->position += 0.04;
        const auto start = Clock::now();
        player.advanceClock();
        fold += readStage(player);
        times.add(Clock::now() - start);
    }
    benchmark::DoNotOptimize(fold);
    times.report(state);
    state.counters["scenes"] = static_cast<double>(player.playingVideo().scenes.size());
}

void ClockStepSpeech(benchmark::State& state) {
    // Speech narration: the recording is not to be had.
    class Unavailable final : public qb::RecordedNarration {
    public:
        void prepare(const std::string&, const std::string&) override {}
        void ensurePlaying(double, double, bool) override {}
        void stopAndCancel() override {}
        qb::StudioAudioState state() const override { return qb::StudioAudioState::unavailable; }
        std::shared_ptr<const qb::VideoAudioTimeline> timeline() const override { return {}; }
        bool didFinishNaturally() const override { return false; }
        bool hasPlayer() const override { return false; }
        double currentTime() const override { return 0; }
        double duration() const override { return 0; }
        void pause() override {}
        void setRate(double) override {}
        void setMuted(bool) override {}
        void moveTo(double, double, bool, bool) override {}
        void setOnChange(std::function<void()>) override {}
        std::shared_ptr<qb::AudioPlayer> audio() const override { return nullptr; }
    };
    runClock(state, std::make_shared<Unavailable>(), nullptr);
}
BENCHMARK(ClockStepSpeech)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void ClockStepRecording(benchmark::State& state) {
    auto recording = std::make_shared<SteadyRecording>(world().timeline);
    runClock(state, recording, recording.get());
}
BENCHMARK(ClockStepRecording)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void PeerSceneLookup(benchmark::State& state) {
    const auto& video = *world().video;
    double t = 0;
    qb::bench::OperationTimes times;
    for (auto _ : state) {
        t = t > video.totalDuration() ? 0 : t + 0.04;
        const auto start = Clock::now();
        benchmark::DoNotOptimize(video.sceneAt(t));
        times.add(Clock::now() - start);
    }
    times.report(state);
}
BENCHMARK(PeerSceneLookup)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void PeerRetimeFromScratch(benchmark::State& state) {
    const auto& w = world();
    qb::bench::OperationTimes times;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(qb::applyingTimeline(*w.video, *w.timeline));
        times.add(Clock::now() - start);
    }
    times.report(state);
}
BENCHMARK(PeerRetimeFromScratch)->Unit(benchmark::kMicrosecond)->Iterations(2000);

std::shared_ptr<const qb::Content> tenMegabyteContent() {
    static const auto content = std::make_shared<const qb::Content>(
        qb::J::parse(qb::bench::generateContentJson(10 * kMegabyte)).value_or(qb::J()));
    return content;
}

void CatalogFirstListing(benchmark::State& state) {
    const auto content = tenMegabyteContent();
    std::size_t entries = 0;
    for (auto _ : state) {
        const auto items =
            qb::InteractiveVideoBuilder::catalog(content, qb::UiLang::cs, std::nullopt);
        entries = items.size();
        benchmark::DoNotOptimize(items);
    }
    if (entries == 0)
        state.SkipWithError("the generated content lists no videos");
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(CatalogFirstListing)->Unit(benchmark::kMillisecond)->Iterations(3);

void CatalogRepeatListing(benchmark::State& state) {
    const auto content = tenMegabyteContent();
    const std::set<std::string> subjects = {"wifi", "chip", "cz", "function", "code", "uk", "de"};
    const auto first = Clock::now();
    auto catalog = qb::VideoCatalogStore::get(content, qb::UiLang::cs);
    state.counters["first_ms"] =
        std::chrono::duration<double, std::milli>(Clock::now() - first).count();
    qb::bench::OperationTimes times;
    std::size_t shown = 0;
    const std::vector<std::string> filters{"all", "wifi", "books", "code"};
    std::size_t next = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        catalog = qb::VideoCatalogStore::get(content, qb::UiLang::cs);
        const auto listing =
            qb::videoHubListing(*catalog, subjects, {}, filters[next++ % filters.size()]);
        shown = listing.shown.size();
        benchmark::DoNotOptimize(shown);
        times.add(Clock::now() - start);
    }
    times.report(state);
    state.counters["entries"] = static_cast<double>(catalog->items().size());
}
BENCHMARK(CatalogRepeatListing)->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace
