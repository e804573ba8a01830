#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <vector>

namespace qb::bench {

// Times each operation of a benchmark loop and reports p50, p95 and p99 as counters in
// microseconds: this machine's times vary, and a mean hides the slow tail.
class OperationTimes {
public:
    using Clock = std::chrono::steady_clock;

    void add(Clock::duration took) {
        m_micros.push_back(std::chrono::duration<double, std::micro>(took).count());
        m_sorted = false;
    }

    // The time below which `share` of the operations took, in microseconds; 0 with none timed.
    double percentile(double share) {
        if (m_micros.empty())
            return 0;
        if (!m_sorted) {
            std::sort(m_micros.begin(), m_micros.end());
            m_sorted = true;
        }
        return m_micros[static_cast<std::size_t>(share * static_cast<double>(m_micros.size() - 1))];
    }

    void report(benchmark::State& state) {
        if (m_micros.empty())
            return;
        state.counters["p50_us"] = percentile(0.50);
        state.counters["p95_us"] = percentile(0.95);
        state.counters["p99_us"] = percentile(0.99);
    }

private:
    std::vector<double> m_micros;
    bool m_sorted = true;
};

} // namespace qb::bench
