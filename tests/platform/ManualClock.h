#pragma once

#include "platform/Clock.h"

#include <atomic>

namespace qb {

// A clock for tests: time stands still until the test sets or moves it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(TimePoint start = TimePoint{}) : m_now(start) {}

    TimePoint now() const override { return m_now.load(); }
    void set(TimePoint time) { m_now.store(time); }
    void advance(std::chrono::system_clock::duration by) { m_now.store(m_now.load() + by); }

private:
    std::atomic<TimePoint> m_now;
};

} // namespace qb
