// The listening exercise's own costs.
// - Splitting a dialogue of 20,000 UTF-16 units into its turns (target 5 ms); the peer is the
//   UTF-16 copy of the same text alone, which the split makes first.
// - Splitting prose with a run of 50,000 full stops inside it (a run is read once, not again
//   from each of its marks), beside the UTF-16 copy of that text and beside every listening
//   text the program ships, split one after the other.
// - The first piece of speech: from the play tap on the speaker to the first WAVE file handed to
//   the page's audio element, with espeak-ng in Czech, English and German, for the shipped
//   units' longest listening texts (a Czech dialogue of the same length for Czech, which ships
//   none). The engine has started before the clock runs.
// - A word change on a unit of 60 turns: the audio element's position report that moves the
//   highlight to the next word, through the rebuild of the screen, the diff and the encoding of
//   what changed (target 1 ms and 2 KB sent). The page's element is played by the benchmark.
//   The peer shows the same unit inside the program's root view (tabs, navigation stack, the
//   route's destination), all of which is built on every change as well.
// Each reports p50, p95 and p99.
#include "OfflineServices.h"
#include "Percentiles.h"
#include "app/root/NativeRoot.h"
#include "core/content/JsonAccess.h"
#include "core/routes/Route.h"
#include "model/AppModel.h"
#include "platform/Clock.h"
#include "platform/LocalCalendar.h"
#include "platform/ManualMainQueue.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/TemporaryFolder.h"
#include "platform/Utf16Positions.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/MediaStore.h"
#include "platform/speech/EspeakSpeechSynthesizer.h"
#include "practice/english/EngExScreen.h"
#include "practice/listen/EnSpeaker.h"
#include "practice/listen/ListenSegment.h"
#include "practice/listen/PlayerSpeakerEngine.h"
#include "ui/Audio.h"
#include "ui/testing/TestHost.h"
#include "ui/web/UpdateEncoder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <unicode/unistr.h>

namespace {

using qb::bench::OperationTimes;
using Kind = qb::MediaEvent::Kind;

template <typename Operation>
void timed(OperationTimes& times, Operation&& operation) {
    const auto start = OperationTimes::Clock::now();
    operation();
    times.add(OperationTimes::Clock::now() - start);
}

// Turns of two speakers, with accented letters, until one more would pass `units`.
std::string dialogue(std::size_t units, const std::vector<std::string>& turns) {
    std::string text;
    for (std::size_t i = 0;; ++i) {
        const std::string& next = turns[i % turns.size()];
        if (qb::utf16Length(text) + qb::utf16Length(next) > units)
            return text;
        text += next;
    }
}

std::string englishDialogue(std::size_t units) {
    return dialogue(
        units,
        {"Anna: Hi, I'm Anna. Are you new here? I haven't seen you in the café before.\n",
         "Tom: Yes, I am. My name is Tom, and I moved here from Leeds a week ago.\n",
         "Anna: Nice to meet you, Tom! What are you doing in Prague, if I may ask?\n",
         "Tom: I'm studying Czech. Příliš žluťoučký kůň is the first thing they taught us.\n"});
}

std::string czechDialogue(std::size_t units) {
    return dialogue(units, {"Jana: Ahoj, jsi tu nový? Ještě jsem tě v kavárně neviděla.\n",
                            "Petr: Ano, přistěhoval jsem se minulý týden z Brna.\n",
                            "Jana: Těší mě! Co tady v Praze děláš, jestli se smím zeptat?\n",
                            "Petr: Studuji informatiku a večer chodím běhat k řece.\n"});
}

// Splits `text` into its segments, timing each split.
void parseSegments(benchmark::State& state, const std::string& text) {
    OperationTimes times;
    std::size_t segments = 0;
    for (auto _ : state) {
        timed(times, [&] {
            auto parsed = qb::parseListenSegments(text);
            segments = parsed.size();
            benchmark::DoNotOptimize(parsed);
        });
    }
    times.report(state);
    state.counters["units"] = static_cast<double>(qb::utf16Length(text));
    state.counters["segments"] = static_cast<double>(segments);
}

// The UTF-16 copy of `text` alone, which a split makes first.
void copyToUtf16(benchmark::State& state, const std::string& text) {
    OperationTimes times;
    for (auto _ : state) {
        timed(times, [&] {
            icu::UnicodeString copy = icu::UnicodeString::fromUTF8(text);
            benchmark::DoNotOptimize(copy);
        });
    }
    times.report(state);
}

void BM_ParseListenSegments_Dialogue20000Units(benchmark::State& state) {
    parseSegments(state, englishDialogue(20000));
}
BENCHMARK(BM_ParseListenSegments_Dialogue20000Units)->Unit(benchmark::kMillisecond);

void BM_Utf16Copy_Dialogue20000Units(benchmark::State& state) {
    copyToUtf16(state, englishDialogue(20000));
}
BENCHMARK(BM_Utf16Copy_Dialogue20000Units)->Unit(benchmark::kMillisecond);

std::optional<qb::J> shippedContent() {
    std::ifstream in(std::filesystem::path(QB_SOURCE_DIR) / "resources/content.json");
    std::stringstream text;
    text << in.rdbuf();
    return qb::J::parse(text.str());
}

// Prose with a run of 50,000 full stops inside a word, then two plain sentences.
std::string runOfMarks() {
    return "Wait" + std::string(50000, '.') + "what. Then it went on as before.";
}

void BM_ParseListenSegments_RunOf50000Marks(benchmark::State& state) {
    parseSegments(state, runOfMarks());
}
BENCHMARK(BM_ParseListenSegments_RunOf50000Marks)->Unit(benchmark::kMillisecond);

void BM_Utf16Copy_RunOf50000Marks(benchmark::State& state) {
    copyToUtf16(state, runOfMarks());
}
BENCHMARK(BM_Utf16Copy_RunOf50000Marks)->Unit(benchmark::kMillisecond);

// Every listening text of the shipped units, in content order.
std::vector<std::string> shippedListening() {
    std::vector<std::string> texts;
    const auto content = shippedContent();
    if (!content)
        return texts;
    for (const char* list : {"en", "en2", "en3", "en4", "de", "de2", "de3", "de4"}) {
        for (const qb::J& lesson : content->arr(list)) {
            if (auto listening = lesson.strOrNull("listening"))
                texts.push_back(*listening);
        }
    }
    return texts;
}

void BM_ParseListenSegments_ShippedTexts(benchmark::State& state) {
    const std::vector<std::string> texts = shippedListening();
    if (texts.empty()) {
        state.SkipWithError("no listening text");
        return;
    }
    OperationTimes times;
    std::size_t segments = 0;
    for (auto _ : state) {
        timed(times, [&] {
            segments = 0;
            for (const std::string& text : texts) {
                auto parsed = qb::parseListenSegments(text);
                segments += parsed.size();
                benchmark::DoNotOptimize(parsed);
            }
        });
    }
    times.report(state);
    std::size_t units = 0;
    for (const std::string& text : texts)
        units += qb::utf16Length(text);
    state.counters["texts"] = static_cast<double>(texts.size());
    state.counters["units"] = static_cast<double>(units);
    state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_ParseListenSegments_ShippedTexts)->Unit(benchmark::kMillisecond);

// The longest listening text of the shipped units whose list names start with `prefix`.
std::string longestListening(const std::string& prefix) {
    std::string longest;
    const auto content = shippedContent();
    if (!content)
        return longest;
    for (const char* list : {"en", "en2", "en3", "en4", "de", "de2", "de3", "de4"}) {
        if (!std::string(list).starts_with(prefix))
            continue;
        for (const qb::J& lesson : content->arr(list)) {
            const std::string listening = lesson.str("listening");
            if (listening.size() > longest.size())
                longest = listening;
        }
    }
    return longest;
}

// The speaker with the real engine; the benchmark stands in for the page's audio element.
struct RealSpeaker {
    explicit RealSpeaker(std::string language) {
        auto engine = std::make_unique<qb::PlayerSpeakerEngine>(
            std::make_shared<qb::EspeakSpeechSynthesizer>(queue), media, queue);
        audio = engine->audio();
        speaker = std::make_unique<qb::EnSpeaker>(std::move(engine));
        speaker->language = std::move(language);
    }

    // Runs the queue until the first piece reached the element; false when none came in time.
    bool waitForAudio() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (audio->source().empty()) {
            if (queue.drain() == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            if (std::chrono::steady_clock::now() > deadline ||
                speaker->phase() != qb::EnSpeaker::Phase::playing)
                return false;
        }
        return true;
    }

    qb::ManualMainQueue queue;
    std::shared_ptr<qb::MediaStore> media = std::make_shared<qb::MediaStore>();
    std::shared_ptr<qb::AudioPlayer> audio;
    std::unique_ptr<qb::EnSpeaker> speaker;
};

void firstPiece(benchmark::State& state, const char* language, const std::string& text) {
    if (text.empty()) {
        state.SkipWithError("no listening text");
        return;
    }
    RealSpeaker real(language);
    // Started before the clock runs: the engine and the voice list.
    real.speaker->toggle(text);
    if (!real.waitForAudio()) {
        state.SkipWithError("no speech");
        return;
    }
    OperationTimes times;
    for (auto _ : state) {
        real.speaker->stop();
        real.queue.drain();
        bool spoken = false;
        timed(times, [&] {
            real.speaker->toggle(text);
            spoken = real.waitForAudio();
        });
        if (!spoken) {
            state.SkipWithError("no speech");
            return;
        }
    }
    real.speaker->stop();
    times.report(state);
    state.counters["units"] = static_cast<double>(qb::utf16Length(text));
}

void BM_FirstPiece_Czech(benchmark::State& state) {
    firstPiece(state, "cs-CZ", czechDialogue(qb::utf16Length(longestListening("en"))));
}
BENCHMARK(BM_FirstPiece_Czech)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_FirstPiece_English(benchmark::State& state) {
    firstPiece(state, "en-GB", longestListening("en"));
}
BENCHMARK(BM_FirstPiece_English)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_FirstPiece_German(benchmark::State& state) {
    firstPiece(state, "de-DE", longestListening("de"));
}
BENCHMARK(BM_FirstPiece_German)->Unit(benchmark::kMillisecond)->Iterations(30);

// The listening text of 60 turns that the benchmarked unit gets.
std::string sixtyTurns() {
    std::string turns;
    for (int i = 0; i < 60; ++i)
        turns += i % 2 == 0 ? "Anna: Are you coming to the café after school today?\n"
                            : "Tom: Yes, I'll be there at four, with my sister.\n";
    return turns;
}

// The shipped content with the listening of English unit 1.2 replaced by 60 turns, written to
// `folder`; the path of the file, or nothing when the content cannot be read.
std::optional<std::filesystem::path> contentWithSixtyTurns(const std::filesystem::path& folder) {
    std::ifstream in(std::filesystem::path(QB_SOURCE_DIR) / "resources/content.json");
    nlohmann::json content = nlohmann::json::parse(in, nullptr, false);
    if (!content.is_object() || !content["en"].is_array())
        return std::nullopt;
    for (nlohmann::json& lesson : content["en"]) {
        if (lesson.is_object() && lesson.value("id", 0) == 2)
            lesson["listening"] = sixtyTurns();
    }
    const std::filesystem::path file = folder / "content.json";
    std::ofstream(file, std::ios::binary) << content.dump();
    return file;
}

// The program's model over the shipped content and saved state in memory, showing the English
// unit whose listening text is replaced by 60 turns; updates are encoded as the web shell sends
// them.
struct UnitBench {
    qb::ui::TestHost host;
    std::unique_ptr<qb::AppModel> model;
    qb::ObserverToken token;
    std::size_t bytes = 0;
    bool changed = false;

    explicit UnitBench(std::filesystem::path content = std::filesystem::path(QB_SOURCE_DIR) /
                                                       "resources/content.json") {
        qb::AccountServices services = qb::bench::offlineServices(
            host.mainQueue(), std::make_shared<qb::MemoryKeyValueStore>());
        qb::UpdaterSettings updater;
        updater.commit = "dev"; // a development build checks for no update
        model = std::make_unique<qb::AppModel>(qb::AppModelSetup{
            std::make_shared<qb::SystemClock>(), std::make_shared<qb::LocalCalendar>(),
            std::move(content), updater, std::move(services)});
        token = model->observers().subscribe([this] { host.window().setNeedsUpdate(); });
    }

    static std::optional<qb::J> unitOf60Turns(qb::AppModel& m, std::int64_t year, std::int64_t id) {
        std::optional<qb::J> lesson = m.content().enLesson(year, id);
        if (!lesson)
            return lesson;
        nlohmann::json changed = qb::jsonOf(*lesson);
        changed["listening"] = sixtyTurns();
        return qb::toJ(std::move(changed));
    }

    void show() {
        qb::AppModel* m = model.get();
        // Made once, as the content holds its lessons: the screen looks its lesson up on every
        // build, which in the program costs a reference count.
        const std::optional<qb::J> unit = unitOf60Turns(*m, 1, 2);
        host.show([m, unit] {
            return qb::ui::Node(qb::EngExScreen(
                m, 1, 2, "en-GB",
                [unit](qb::AppModel&, std::int64_t, std::int64_t) { return unit; }));
        });
        watchAndMeasure();
    }

    // The unit as the program shows it: the root view with its tabs, the practice tab's
    // navigation stack and the route's destination.
    void showInApp() {
        qb::AppModel* m = model.get();
        host.show([m] { return qb::ui::Node(qb::NativeRoot{m}); });
        // The tour a first start opens is dismissed, as the learner would.
        m->tutorialOpen.set(false);
        m->practicePath.set({qb::Route::enEx(1, 2)});
        watchAndMeasure();
    }

    void watchAndMeasure() {
        host.window().onUpdate([this](const qb::ui::WindowUpdate& update) {
            bytes += qb::ui::encodeUpdate(update).size();
            changed = changed || update.changesPage();
        });
        host.update();
        // The page measures the sliders (their fill follows the words) as a phone draws them.
        for (std::size_t i = 0;; ++i) {
            std::vector<qb::ui::TestNode> measured;
            collectGeometry(host.root(), measured);
            if (i >= measured.size())
                break;
            measured[i].resize({200, 24});
        }
    }

    static void collectGeometry(const qb::ui::TestNode& node, std::vector<qb::ui::TestNode>& out) {
        if (node.kind() == qb::ui::NodeKind::geometry)
            out.push_back(node);
        for (const qb::ui::TestNode& child : node.children())
            collectGeometry(child, out);
    }

    qb::ui::TestNode voice() { return host.find(qb::ui::byId("voice")); }
    const qb::AudioElementState& element() { return voice().data<qb::ui::AudioData>().state; }

    // Runs the queue until a piece is on the element, which starts playing; false if none came.
    bool waitForPiece() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (element().source.empty()) {
            if (host.mainQueue().drain() == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            if (std::chrono::steady_clock::now() > deadline)
                return false;
        }
        host.update();
        report(Kind::loaded, 0);
        report(Kind::playing, 0);
        return true;
    }

    bool tapPlay() {
        return host.find(qb::ui::byIdentifier("listen-play")).tap() && waitForPiece();
    }

    // The length of the piece on the element, from its WAVE header.
    double pieceSeconds() {
        const auto item = host.window().media()->find(element().source);
        if (!item || !item->bytes || item->bytes->size() <= 44)
            return 0;
        const std::string& wav = *item->bytes;
        std::uint32_t byteRate = 0;
        for (std::size_t i = 0; i < 4; ++i)
            byteRate |= static_cast<std::uint32_t>(static_cast<unsigned char>(wav[28 + i]))
                        << (8 * i);
        return byteRate == 0 ? 0 : static_cast<double>(wav.size() - 44) / byteRate;
    }

    // The piece played to its end: the next one plays, or after the last, play is tapped again.
    bool nextPiece() {
        report(Kind::ended, pieceSeconds());
        host.update();
        if (element().source.empty() && !host.find(qb::ui::byIdentifier("segment-active")))
            return tapPlay();
        return waitForPiece();
    }

    void report(Kind kind, double position) {
        voice().report(qb::MediaEvent{kind, position, 0, element().command, {}});
    }

    std::size_t segmentsShown() {
        return host.findAll(qb::ui::byIdentifier("segment")).size() +
               host.findAll(qb::ui::byIdentifier("segment-active")).size();
    }
    std::optional<std::string> activeText() {
        qb::ui::TestNode active = host.find(qb::ui::byIdentifier("segment-active"));
        return active ? std::optional(active.text()) : std::nullopt;
    }
};

void timeWordChanges(benchmark::State& state, UnitBench& bench) {
    const std::size_t segments = bench.segmentsShown();
    if (!bench.tapPlay()) {
        state.SkipWithError("no speech");
        return;
    }
    // Position reports come every 50 ms while the audio plays, as the page sends them; only
    // those that move the highlight to another word are timed.
    OperationTimes times;
    qb::bench::Samples sent;
    double position = 0;
    double length = bench.pieceSeconds();
    for (auto _ : state) {
        for (;;) {
            position += 0.05;
            if (position >= length) {
                if (!bench.nextPiece()) {
                    state.SkipWithError("no next piece");
                    return;
                }
                position = 0;
                length = bench.pieceSeconds();
                continue;
            }
            bench.bytes = 0;
            bench.changed = false;
            const auto start = OperationTimes::Clock::now();
            bench.report(Kind::position, position);
            const auto took = OperationTimes::Clock::now() - start;
            if (bench.changed) {
                times.add(took);
                sent.add(static_cast<double>(bench.bytes));
                break;
            }
        }
    }
    times.report(state);
    if (!sent.empty()) {
        state.counters["bytes_p50"] = sent.percentile(0.50);
        state.counters["bytes_max"] = sent.max();
    }
    state.counters["segments"] = static_cast<double>(segments);
}

void BM_WordChange_Unit60Segments(benchmark::State& state) {
    UnitBench bench;
    if (bench.model->content().en.empty()) {
        state.SkipWithError("the content did not load");
        return;
    }
    bench.show();
    timeWordChanges(state, bench);
}
BENCHMARK(BM_WordChange_Unit60Segments)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The same inside the whole program's view: the root is built on every change too.
void BM_WordChange_Unit60Segments_InTheApp(benchmark::State& state) {
    const qb::TemporaryFolder folder;
    const auto content = contentWithSixtyTurns(folder.path());
    if (!content) {
        state.SkipWithError("the content did not load");
        return;
    }
    UnitBench bench(*content);
    if (bench.model->content().en.empty()) {
        state.SkipWithError("the content did not load");
        return;
    }
    bench.showInApp();
    if (bench.segmentsShown() != 60) {
        state.SkipWithError("the unit of 60 turns is not shown");
        return;
    }
    timeWordChanges(state, bench);
}
BENCHMARK(BM_WordChange_Unit60Segments_InTheApp)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
