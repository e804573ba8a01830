#pragma once

#include "platform/ManualMainQueue.h"

#include <chrono>
#include <thread>

namespace qb::test {

// Runs the manual queue until `done` holds, while a worker thread posts to it; false when that
// takes longer than `limit` of real time.
template <typename Done>
bool drainUntil(ManualMainQueue& queue, Done done,
                std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    auto const deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (queue.drain() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (std::chrono::steady_clock::now() > deadline)
            return false;
    }
    return true;
}

} // namespace qb::test
