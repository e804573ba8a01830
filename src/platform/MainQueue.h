#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace qb {

// A pending one-shot or repeating timer. Dropping the handle does not stop the timer; call
// cancel(), or keep the handle in the owner so that its destructor can.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<bool> cancelled) : m_cancelled(std::move(cancelled)) {}

    void cancel() {
        if (m_cancelled)
            *m_cancelled = true;
        m_cancelled.reset();
    }
    bool isActive() const { return m_cancelled && !*m_cancelled; }

private:
    std::shared_ptr<bool> m_cancelled;
};

// The program's one event loop. The model, the stores, navigation and every view live on its
// thread and are never locked; background work hands its results back through post().
class MainQueue {
public:
    using Task = std::function<void()>;
    using Duration = std::chrono::steady_clock::duration;

    virtual ~MainQueue() = default;

    // Safe from any thread: runs the task on the main thread in a later turn, in posting order.
    virtual void post(Task task) = 0;

    // Main thread only: run once after the delay, or every interval until cancelled.
    virtual TimerHandle schedule(Duration delay, Task task) = 0;
    virtual TimerHandle scheduleRepeating(Duration interval, Task task) = 0;

    // The queue's idea of the current time; virtual in tests.
    virtual std::chrono::steady_clock::time_point now() const = 0;
};

} // namespace qb
