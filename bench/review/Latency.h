#pragma once

// Per-operation latency percentiles for benchmarks: each iteration is timed on its own and
// the run reports p50, p95 and p99 in milliseconds, not a mean.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace qb::bench {

class Latency {
public:
    // Times one call of `operation`.
    template <typename Operation>
    void time(Operation&& operation) {
        const auto start = std::chrono::steady_clock::now();
        operation();
        m_samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }

    void report(benchmark::State& state) {
        if (m_samples.empty())
            return;
        std::sort(m_samples.begin(), m_samples.end());
        auto at = [this](double q) {
            return m_samples[static_cast<std::size_t>(q *
                                                      static_cast<double>(m_samples.size() - 1))];
        };
        state.counters["p50_ms"] = at(0.50);
        state.counters["p95_ms"] = at(0.95);
        state.counters["p99_ms"] = at(0.99);
    }

private:
    std::vector<double> m_samples;
};

} // namespace qb::bench
