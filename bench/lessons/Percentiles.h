#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace qb::bench {

// Times each iteration on its own and reports the 50th, 95th and 99th percentile (in
// milliseconds) as counters, so a slow tail shows and not only the mean.
class IterationTimes {
public:
    void start() { m_started = std::chrono::steady_clock::now(); }
    void stop() {
        m_samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_started)
                .count());
    }
    void report(benchmark::State& state) {
        if (m_samples.empty())
            return;
        std::sort(m_samples.begin(), m_samples.end());
        const auto at = [&](double q) {
            const auto i = static_cast<size_t>(q * static_cast<double>(m_samples.size() - 1));
            return m_samples[i];
        };
        state.counters["p50_ms"] = at(0.50);
        state.counters["p95_ms"] = at(0.95);
        state.counters["p99_ms"] = at(0.99);
    }

private:
    std::chrono::steady_clock::time_point m_started;
    std::vector<double> m_samples;
};

} // namespace qb::bench
