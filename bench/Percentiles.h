#pragma once

// The one way the benchmarks summarise what they time: percentiles, not a mean, since this
// machine's times vary and a mean hides the slow tail.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace qb::bench {

// The nearest-rank percentile of values already sorted: the smallest value with at least
// `share` of them at or below it. 0 for none.
inline double percentileOfSorted(const std::vector<double>& sorted, double share) {
    if (sorted.empty())
        return 0;
    const double rank = std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

// The same of values in any order.
inline double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return percentileOfSorted(values, share);
}

// Numbers collected one by one (times, bytes), summarised by percentile.
class Samples {
public:
    void add(double value) {
        m_values.push_back(value);
        m_sorted = false;
    }
    std::size_t count() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }
    double percentile(double share) {
        if (!m_sorted) {
            std::sort(m_values.begin(), m_values.end());
            m_sorted = true;
        }
        return percentileOfSorted(m_values, share);
    }
    double max() { return percentile(1.0); }
    // p50, p95 and p99 as counters named `prefix` + "p50" + `suffix` and so on.
    void report(benchmark::State& state, const std::string& prefix, const std::string& suffix) {
        if (m_values.empty())
            return;
        state.counters[prefix + "p50" + suffix] = percentile(0.50);
        state.counters[prefix + "p95" + suffix] = percentile(0.95);
        state.counters[prefix + "p99" + suffix] = percentile(0.99);
    }

private:
    std::vector<double> m_values;
    bool m_sorted = true;
};

enum class TimeUnit { microseconds, milliseconds };

// Times each operation of a benchmark loop on its own: p50, p95 and p99 and how many were
// timed, as counters ("p50_us" ... or "p50_ms" ..., and "count").
class OperationTimes {
public:
    using Clock = std::chrono::steady_clock;

    explicit OperationTimes(TimeUnit unit = TimeUnit::microseconds) : m_unit(unit) {}

    void add(Clock::duration took) {
        m_samples.add(m_unit == TimeUnit::microseconds
                          ? std::chrono::duration<double, std::micro>(took).count()
                          : std::chrono::duration<double, std::milli>(took).count());
    }
    // Or around the operation: start() before, stop() after.
    void start() { m_started = Clock::now(); }
    Clock::duration stop() {
        const Clock::duration took = Clock::now() - m_started;
        add(took);
        return took;
    }

    // In the unit given at construction; 0 with none timed.
    double percentile(double share) { return m_samples.percentile(share); }
    std::size_t count() const { return m_samples.count(); }

    // The counters, with `prefix` before each name ("program_p50_us").
    void report(benchmark::State& state, const std::string& prefix = {}) {
        if (m_samples.empty())
            return;
        m_samples.report(state, prefix, m_unit == TimeUnit::microseconds ? "_us" : "_ms");
        state.counters[prefix + "count"] = static_cast<double>(m_samples.count());
    }

private:
    TimeUnit m_unit;
    Samples m_samples;
    Clock::time_point m_started{};
};

} // namespace qb::bench
