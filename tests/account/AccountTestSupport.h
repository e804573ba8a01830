#pragma once

#include "account/UpdateState.h"
#include "platform/ManualMainQueue.h"
#include "platform/UrlOpener.h"

#include <chrono>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace qb::test {

// Runs the main queue by hand until `done` holds; false when it did not within five seconds.
template <typename Predicate>
bool drainUntil(ManualMainQueue& queue, Predicate done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        queue.drain();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Polls `done` until it holds; false when it did not within five seconds.
template <typename Predicate>
bool waitUntil(Predicate done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Stands in for the system browser: records each address instead of opening it.
class RecordingOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override {
        std::lock_guard lock(m_mutex);
        m_opened.push_back(url);
        return m_succeeds;
    }
    std::vector<std::string> opened() const {
        std::lock_guard lock(m_mutex);
        return m_opened;
    }
    void setSucceeds(bool succeeds) {
        std::lock_guard lock(m_mutex);
        m_succeeds = succeeds;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_opened;
    bool m_succeeds = true;
};

} // namespace qb::test

namespace qb {

inline void PrintTo(const UpdateState& state, std::ostream* out) {
    *out << "{" << state.status << ", remote " << state.remote.value_or("-") << ", "
         << state.messageKey << ", arg " << state.messageArg.value_or("-") << ", canInstall "
         << state.canInstall << "}";
}

} // namespace qb
