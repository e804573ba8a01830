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
class WorkQueue {
public:
    using Task = std::function<void(std::stop_token)>;

    WorkQueue(std::string label, size_t threads);
    ~WorkQueue();

    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Safe from any thread.
    void post(Task task);

    const std::string& label() const { return m_label; }

private:
    void work(std::stop_token stop);

    std::string m_label;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::deque<Task> m_tasks;
    std::vector<std::jthread> m_threads;
};

} // namespace qb
