#include "platform/ManualMainQueue.h"

namespace qb {

void ManualMainQueue::post(Task task) {
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

TimerHandle ManualMainQueue::add(Duration delay, Duration interval, bool repeating, Task task) {
    auto cancelled = std::make_shared<bool>(false);
    m_timers.emplace(
        std::make_pair(m_now + delay, m_sequence++),
        Timer{interval, repeating, cancelled, std::make_shared<Task>(std::move(task))});
    return TimerHandle(cancelled);
}

TimerHandle ManualMainQueue::schedule(Duration delay, Task task) {
    return add(delay, delay, false, std::move(task));
}

TimerHandle ManualMainQueue::scheduleRepeating(Duration interval, Task task) {
    return add(interval, interval, true, std::move(task));
}

size_t ManualMainQueue::drain() {
    size_t ran = 0;
    for (;;) {
        Task task;
        {
            std::lock_guard lock(m_mutex);
            if (m_tasks.empty())
                return ran;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
        ++ran;
    }
}

void ManualMainQueue::advance(Duration by) {
    auto const end = m_now + by;
    drain();
    while (!m_timers.empty() && m_timers.begin()->first.first <= end) {
        auto node = m_timers.extract(m_timers.begin());
        auto& timer = node.mapped();
        if (*timer.cancelled)
            continue;
        m_now = node.key().first;
        if (timer.repeating)
            m_timers.emplace(std::make_pair(m_now + timer.interval, m_sequence++), timer);
        (*timer.task)();
        drain();
    }
    m_now = end;
}

size_t ManualMainQueue::pendingTimers() const {
    size_t count = 0;
    for (auto const& [due, timer] : m_timers)
        count += *timer.cancelled ? 0 : 1;
    return count;
}

} // namespace qb
