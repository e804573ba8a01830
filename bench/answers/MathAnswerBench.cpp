// How long a maths answer check takes (p50, p95, p99 per check): a check runs on the tap's path.
#include "Percentiles.h"
#include "core/answers/AnswerMatching.h"
#include "core/answers/MathAnswer.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

struct Pair {
    const char* expected;
    const char* given;
};

// Expected answers as the content writes them, with typical right and wrong answers.
const std::vector<Pair> kPairs{
    {"2/3", "4/6"},
    {"2/3", "0,667"},
    {"2/3", "0,67"},
    {"√2", "1,414"},
    {"2√3", "√12"},
    {"2π", "2·π"},
    {"2π", "6,28"},
    {"num:5", "5 cm"},
    {"num:12,5", "12,5 cm"},
    {"num:90", "90°"},
    {"25", "25 %"},
    {"-5/2", "−2 1/2"},
    {"1/(1+√2)", "√2 − 1"},
    {"3 + 2√2", "(1+√2)(1+√2)"},
    {"set:2; 3", "3; 2"},
    {"set:-1; 4", "4, −1"},
    {"set:1/2; √2; 3", "3; 0,5; 1,4142"},
    {"pair:1; 2", "2; 1"},
    {"pair:3; -2", "(3; −2)"},
    {"word:rovnoramenný|rovnostranný", "Rovnoramenny"},
    {"word:kružnice", "kruznice"},
    {"x", "x"},
    {"0,25", ".25"},
    {"1000", "1 000"},
};

void mathAnswerChecks(benchmark::State& state) {
    size_t i = 0;
    qb::bench::OperationTimes times;
    for (auto _ : state) {
        const Pair& p = kPairs[i];
        times.start();
        benchmark::DoNotOptimize(qb::mathAnswerOk(p.expected, p.given));
        times.stop();
        i = (i + 1) % kPairs.size();
    }
    times.report(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(mathAnswerChecks);

// The typed-answer path of the language exercises, for comparison.
void typedAnswerChecks(benchmark::State& state) {
    const std::vector<Pair> pairs{
        {"Ich bin|Ich bin's", "ich bin"},
        {"der Hund", "Der  hund!"},
        {"žluťoučký kůň", "Zlutoucky kun"},
        {"Straße|Strasse", "STRASSE"},
    };
    size_t i = 0;
    qb::bench::OperationTimes times;
    for (auto _ : state) {
        const Pair& p = pairs[i];
        times.start();
        benchmark::DoNotOptimize(qb::answerAccepts(qb::normalizeAnswer(p.given), p.expected));
        times.stop();
        i = (i + 1) % pairs.size();
    }
    times.report(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(typedAnswerChecks);

} // namespace
