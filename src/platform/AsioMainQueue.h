#pragma once

#include "platform/MainQueue.h"

#include <memory>

namespace boost::asio {
class io_context;
}

namespace qb {

// The real main queue: a Boost.Asio io_context run on the main thread. The web shell runs its
// sockets on the same context, so page events and model changes never race.
class AsioMainQueue final : public MainQueue {
public:
    AsioMainQueue();
    ~AsioMainQueue() override;

    void post(Task task) override;
    TimerHandle schedule(Duration delay, Task task) override;
    TimerHandle scheduleRepeating(Duration interval, Task task) override;
    std::chrono::steady_clock::time_point now() const override;

    // Runs the loop until stop() is called from any thread.
    void run();
    // Runs what is ready (a signal that came, tasks posted) without waiting; false when that
    // stopped the loop, or it was stopped before.
    bool runReady();
    void stop();

    boost::asio::io_context& context();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace qb
