#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace qb {

// Background threads that run queued work items. With one thread it is a serial queue: items
// never overlap and run in the order queued. Destroying the queue drops the items not yet
// started, asks the running ones to stop (their blocking calls return early) and joins. Its
// owner destroys it before anything its items post to (the main queue, the model's window):
// declare it last among the owner's members or reset it first in the owner's destructor.
// An item that throws does not take the thread down: the failure is reported on standard
// error and handed to the item's failure handler, so a caller waiting for an answer gets one.
class WorkQueue {
public:
    using Task = std::function<void(std::stop_token)>;
    // Runs on the worker's thread with what the exception said; post from it to the caller.
    using Failure = std::function<void(const std::string& what)>;

    WorkQueue(std::string label, size_t threads);
    ~WorkQueue();

    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Safe from any thread.
    void post(Task task);
    // The same; should the task throw, `onFailure` is told (it comes first, so that a caller's
    // task can follow as the last argument).
    void post(Failure onFailure, Task task);

    const std::string& label() const { return m_label; }

private:
    void work(std::stop_token stop);

    std::string m_label;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    struct Item {
        Task task;
        Failure onFailure;
    };
    std::deque<Item> m_tasks;
    std::vector<std::jthread> m_threads;
};

} // namespace qb
