// How soon speech can start: the time from asking for 1,000 characters in Czech, English or
// German to the first piece on the main queue (the engine starts before the clock runs; the
// first piece is the sentences within its first 200), and to the last piece, every piece being
// taken as soon as it comes. The peer is the bare engine saying the same 1,000 characters at
// once, so the whole text's difference is this program's own work (cutting, positions, the
// WAVE files, the hand-over). Each reports p50, p95 and p99 in ms.
#include "Percentiles.h"
#include "platform/ManualMainQueue.h"
#include "platform/speech/EspeakSpeechSynthesizer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <espeak-ng/speak_lib.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    const char* language;
    const char* voice;
    std::vector<const char*> sentences;
};

const std::vector<Sample> samples{
    {"cs-CZ",
     "zlw/cs",
     {"Síť se skládá z uzlů, které si posílají pakety přes přepínače a směrovače. ",
      "Každé rozhraní má svou adresu a masku, podle níž pozná, kam paket doručit. ",
      "Žák si při cvičení spočítá rozsah podsítě a ověří ho na příkladu. ",
      "Příliš žluťoučký kůň úpěl ďábelské ódy, když učitel vysvětloval směrování. "}},
    {"en-GB",
     "gmw/en",
     {"Anna is meeting Tom at the station because their train was late again. ",
      "They decide to walk to the café near the river and talk about the exam. ",
      "Tom thinks the listening part is the hardest, but Anna prefers it to writing. ",
      "After an hour they go home, and each of them promises to practise every day. "}},
    {"de-DE",
     "gmw/de",
     {"Die Schüler üben für die Prüfung und hören jeden Tag einen kurzen Text. ",
      "Größere Übungen machen sie am Wochenende, wenn sie mehr Zeit haben. ",
      "Der Lehrer erklärt die Grammatik, und danach schreiben alle einen Brief. ",
      "Am Ende des Monats fahren sie nach München und sprechen nur noch Deutsch. "}},
};

std::size_t utf16Length(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80)
            n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

// Whole sentences up to 1,000 UTF-16 units: one piece.
std::string thousandCharacters(const Sample& sample) {
    std::string text;
    for (std::size_t i = 0;; ++i) {
        std::string const next = sample.sentences[i % sample.sentences.size()];
        if (utf16Length(text + next) > 1000)
            return text;
        text += next;
    }
}

void report(benchmark::State& state, std::vector<double> ms) {
    state.counters["p50_ms"] = qb::bench::percentile(ms, 0.50);
    state.counters["p95_ms"] = qb::bench::percentile(ms, 0.95);
    state.counters["p99_ms"] = qb::bench::percentile(ms, 0.99);
}

void untilPiece(benchmark::State& state, const Sample& sample, bool last) {
    qb::ManualMainQueue queue;
    qb::EspeakSpeechSynthesizer synthesizer(queue);
    synthesizer.voices(); // the engine starts before the clock runs
    auto const owner = std::make_shared<int>(0);
    std::string const text = thousandCharacters(sample);
    std::vector<double> ms;
    for (auto _ : state) {
        bool done = false;
        double seconds = 0;
        qb::SpeechHandlers handlers;
        handlers.owner = owner;
        handlers.piece = [&](const qb::SpeechPiece& piece) {
            synthesizer.pieceStarted(piece.utterance, piece.index);
            seconds += piece.duration;
            done = !last || piece.last;
        };
        handlers.failed = [&](qb::UtteranceId, qb::SpeechError) { done = true; };
        auto const start = Clock::now();
        auto const id = synthesizer.synthesize({text, sample.language}, handlers);
        while (!done) {
            if (queue.drain() == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::chrono::duration<double> const took = Clock::now() - start;
        synthesizer.cancel(id);
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000);
        state.counters["audio_s"] = seconds;
    }
    state.counters["chars"] = static_cast<double>(utf16Length(text));
    report(state, std::move(ms));
}

thread_local std::size_t bareSamples = 0;
int countSamples(short*, int count, espeak_EVENT*) {
    bareSamples += static_cast<std::size_t>(std::max(count, 0));
    return 0;
}

void firstPiece(benchmark::State& state, const Sample& sample) {
    untilPiece(state, sample, false);
}

void wholeText(benchmark::State& state, const Sample& sample) {
    untilPiece(state, sample, true);
}

// The bare engine on the bench's own thread. It takes the engine over (its callback), so it is
// registered after every benchmark of the synthesizer and runs last.
void bareEngine(benchmark::State& state, const Sample& sample) {
    {
        qb::ManualMainQueue queue;
        qb::EspeakSpeechSynthesizer(queue).voices(); // started, as for the synthesizer
    }
    espeak_SetSynthCallback(countSamples);
    espeak_SetVoiceByName(sample.voice);
    espeak_SetParameter(espeakRATE, 175, 0);
    std::string const text = thousandCharacters(sample);
    std::vector<double> ms;
    for (auto _ : state) {
        auto const start = Clock::now();
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     nullptr);
        std::chrono::duration<double> const took = Clock::now() - start;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000);
    }
    report(state, std::move(ms));
}

} // namespace

BENCHMARK_CAPTURE(firstPiece, cs, samples[0])
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstPiece, en, samples[1])
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstPiece, de, samples[2])
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeText, cs, samples[0])
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeText, en, samples[1])
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeText, de, samples[2])
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareEngine, cs, samples[0])
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareEngine, en, samples[1])
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareEngine, de, samples[2])
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
