/*
 * Runs posted tasks and timers as handlers of one io_context, on whichever thread calls run() or
 * runReady(). Both kinds of timer go through startTimer and armTimer, and share a cancel flag with
 * the handle given to the caller.
 */
#include "platform/AsioMainQueue.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <optional>

namespace qb {

struct AsioMainQueue::Impl {
    boost::asio::io_context context;
    // Keeps run() from returning while nothing is queued. It is declared after the context because
    // it is built from it and must be destroyed first.
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guard{
        boost::asio::make_work_guard(context)};
};

namespace {

// The handler's captures keep the timer and task alive between ticks; once it returns without
// re-arming, they are released.
void armTimer(std::shared_ptr<boost::asio::steady_timer> timer, std::shared_ptr<bool> cancelled,
              MainQueue::Duration interval, bool repeating, std::shared_ptr<MainQueue::Task> task) {
    timer->expires_at(timer->expiry() + interval);
    timer->async_wait([timer, cancelled, interval, repeating, task](const auto& error) {
        if (error || *cancelled)
            return;
        (*task)();
        // Checked again because the task may have cancelled its own timer.
        if (repeating && !*cancelled)
            armTimer(timer, cancelled, interval, repeating, task);
    });
}

TimerHandle startTimer(boost::asio::io_context& context, MainQueue::Duration interval,
                       bool repeating, MainQueue::Task task) {
    auto cancelled = std::make_shared<bool>(false);
    auto timer = std::make_shared<boost::asio::steady_timer>(context);
    // Gives armTimer a base for its first addition. With an interval of 100 ms the ticks are due
    // at 100, 200 and 300, even if the first ran at 130.
    timer->expires_at(std::chrono::steady_clock::now());
    // Repeating timers are re-armed from their previous expiry, not from "now", so a slow
    // turn does not make the ticks drift.
    armTimer(timer, cancelled, interval, repeating,
             std::make_shared<MainQueue::Task>(std::move(task)));
    return TimerHandle(cancelled);
}

} // namespace

AsioMainQueue::AsioMainQueue() : m_impl(std::make_unique<Impl>()) {
}
AsioMainQueue::~AsioMainQueue() = default;

void AsioMainQueue::post(Task task) {
    boost::asio::post(m_impl->context, std::move(task));
}

TimerHandle AsioMainQueue::schedule(Duration delay, Task task) {
    return startTimer(m_impl->context, delay, false, std::move(task));
}

TimerHandle AsioMainQueue::scheduleRepeating(Duration interval, Task task) {
    return startTimer(m_impl->context, interval, true, std::move(task));
}

std::chrono::steady_clock::time_point AsioMainQueue::now() const {
    return std::chrono::steady_clock::now();
}

void AsioMainQueue::run() {
    m_impl->context.run();
}

bool AsioMainQueue::runReady() {
    m_impl->context.poll();
    // The guard keeps the context from stopping for lack of work, so false here points to stop().
    return !m_impl->context.stopped();
}

void AsioMainQueue::stop() {
    m_impl->guard.reset();
    m_impl->context.stop();
}

boost::asio::io_context& AsioMainQueue::context() {
    return m_impl->context;
}

} // namespace qb
