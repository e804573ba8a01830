#include "platform/WorkQueue.h"

#include "platform/ProblemReport.h"

#include <algorithm>
#include <exception>
#include <pthread.h>

namespace qb {

WorkQueue::WorkQueue(std::string label, size_t threads) : m_label(std::move(label)) {
    for (size_t i = 0; i < std::max<size_t>(threads, 1); ++i) {
        m_threads.emplace_back([this](std::stop_token stop) { work(stop); });
        // The kernel keeps 15 bytes of a thread's name.
        pthread_setname_np(m_threads.back().native_handle(), m_label.substr(0, 15).c_str());
    }
}

WorkQueue::~WorkQueue() {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.clear();
    }
    for (auto& thread : m_threads)
        thread.request_stop();
    for (auto& thread : m_threads)
        thread.join();
}

void WorkQueue::post(Task task) {
    post(Failure(), std::move(task));
}

void WorkQueue::post(Failure onFailure, Task task) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back({std::move(task), std::move(onFailure)});
    }
    m_wake.notify_one();
}

void WorkQueue::work(std::stop_token stop) {
    while (true) {
        Item item;
        {
            std::unique_lock lock(m_mutex);
            if (!m_wake.wait(lock, stop, [this] { return !m_tasks.empty(); }))
                return;
            item = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // A work item must not take the thread down with it, nor leave its caller waiting.
        std::string what;
        try {
            item.task(stop);
            continue;
        } catch (const std::exception& error) {
            what = error.what();
        } catch (...) {
            what = "an exception of an unknown type";
        }
        reportProblem("a task of " + m_label + " failed: " + what);
        if (!item.onFailure)
            continue;
        try {
            item.onFailure(what);
        } catch (...) {
            reportProblem("the failure handler of a task of " + m_label + " failed too");
        }
    }
}

} // namespace qb
