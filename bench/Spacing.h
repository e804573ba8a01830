#pragma once

// Events timed as they come in the program: spaced as a person's taps and keys are, or as the
// player's clock steps, never back to back. After a pause the machine's other work has evicted
// much of what the last event left in the caches, so a spaced event costs what a learner's
// does, while back-to-back events run warm and read too fast.

#include "Percentiles.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace qb::bench {

// The pause between two events of a person (taps, keys, a publish after one).
inline constexpr std::chrono::milliseconds personPause{5};
// The player's clock: one step every 0.04 s.
inline constexpr std::chrono::milliseconds clockStep{40};

// The benchmark loop of spaced events: each iteration waits `pause`, then runs `event`, which
// alone is timed, into `times` and as the iteration's time. Register the benchmark with
// UseManualTime() and a fixed number of iterations (a pause per iteration makes the automatic
// count run long).
template <typename Event>
void timeSpaced(benchmark::State& state, OperationTimes& times, std::chrono::milliseconds pause,
                Event&& event) {
    for (auto _ : state) {
        std::this_thread::sleep_for(pause);
        times.start();
        event();
        const auto took = times.stop();
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
}

} // namespace qb::bench
