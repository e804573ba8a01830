#pragma once

#include "platform/MainQueue.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>

namespace qb {

// A main queue for tests: nothing runs until the test drains it, and time moves only when the
// test advances the virtual clock.
class ManualMainQueue final : public MainQueue {
public:
    void post(Task task) override;
    TimerHandle schedule(Duration delay, Task task) override;
    TimerHandle scheduleRepeating(Duration interval, Task task) override;
    std::chrono::steady_clock::time_point now() const override { return m_now; }

    // Runs posted tasks (and what they post) until none is left; returns how many ran.
    size_t drain();
    // Moves the virtual clock forward, firing due timers in time order and draining after each.
    void advance(Duration by);
    size_t pendingTimers() const;

private:
    struct Timer {
        Duration interval;
        bool repeating;
        std::shared_ptr<bool> cancelled;
        std::shared_ptr<Task> task;
    };
    TimerHandle add(Duration delay, Duration interval, bool repeating, Task task);

    mutable std::mutex m_mutex;
    std::deque<Task> m_tasks;
    // Keyed by due time, then by creation order so equal times fire in the order they were set.
    std::multimap<std::pair<std::chrono::steady_clock::time_point, uint64_t>, Timer> m_timers;
    uint64_t m_sequence = 0;
    std::chrono::steady_clock::time_point m_now{};
};

} // namespace qb
