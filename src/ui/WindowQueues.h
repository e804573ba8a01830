#pragma once

#include "platform/MainQueue.h"
#include "ui/State.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

// The queues a window hands out: each runs tasks on the real main queue and follows every task
// with a step of its own. Included by the window's own files only.

namespace qb::ui {

// A queue over the real one that adds its own step after every task and timer.
class FollowingQueue : public MainQueue {
public:
    explicit FollowingQueue(MainQueue& inner) : m_inner(inner) {}

    void post(Task task) override { m_inner.post(wrap(std::move(task))); }
    TimerHandle schedule(Duration delay, Task task) override {
        return m_inner.schedule(delay, wrap(std::move(task)));
    }
    TimerHandle scheduleRepeating(Duration interval, Task task) override {
        return m_inner.scheduleRepeating(interval, wrap(std::move(task)));
    }
    std::chrono::steady_clock::time_point now() const override { return m_inner.now(); }

protected:
    virtual Task wrap(Task task) = 0;

private:
    MainQueue& m_inner;
};

// Every task and timer that runs through it asks for an update after.
class WindowQueue final : public FollowingQueue {
public:
    WindowQueue(MainQueue& inner, std::shared_ptr<UpdateLink> link)
        : FollowingQueue(inner), m_link(std::move(link)) {}

private:
    Task wrap(Task task) override {
        return [link = m_link, task = std::move(task)] {
            task();
            link->notify();
        };
    }
    std::shared_ptr<UpdateLink> m_link;
};

// The work of one view: after each task the view's change counter moves, so the window builds
// that view again (and only it, when nothing else changed). Safe from any thread, as the
// queue it posts to is.
class LocalQueue final : public FollowingQueue {
public:
    explicit LocalQueue(MainQueue& inner) : FollowingQueue(inner) {}

    void setCounter(std::weak_ptr<StateBox<std::uint64_t>> counter) {
        std::lock_guard lock(m_mutex);
        m_counter = std::move(counter);
    }

private:
    Task wrap(Task task) override {
        std::weak_ptr<StateBox<std::uint64_t>> counter;
        {
            std::lock_guard lock(m_mutex);
            counter = m_counter;
        }
        return [counter = std::move(counter), task = std::move(task)] {
            task();
            if (auto box = counter.lock()) {
                ++box->value;
                box->changed();
            }
        };
    }
    std::mutex m_mutex;
    std::weak_ptr<StateBox<std::uint64_t>> m_counter;
};

} // namespace qb::ui
