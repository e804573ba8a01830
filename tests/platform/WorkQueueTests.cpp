#include "platform/WorkQueue.h"

#include <atomic>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

TEST(WorkQueue, ASerialQueueRunsItemsOneAtATimeInQueuedOrder) {
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::promise<void> finished;
    {
        qb::WorkQueue queue("quillbrook.accountSync", 1);
        EXPECT_EQ(queue.label(), "quillbrook.accountSync");
        for (int i = 0; i < 20; ++i) {
            queue.post([&, i](std::stop_token) {
                if (running.fetch_add(1) != 0)
                    overlapped = true;
                std::this_thread::sleep_for(1ms);
                order.push_back(i);
                running.fetch_sub(1);
                if (i == 19)
                    finished.set_value();
            });
        }
        ASSERT_EQ(finished.get_future().wait_for(5s), std::future_status::ready);
    }
    EXPECT_FALSE(overlapped);
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i)
        expected[static_cast<size_t>(i)] = i;
    EXPECT_EQ(order, expected);
}

TEST(WorkQueue, APoolRunsItemsSideBySide) {
    std::promise<void> firstStarted;
    std::promise<void> secondRan;
    std::promise<void> release;
    auto released = release.get_future().share();
    // Declared last, so its threads are joined before what they use goes away.
    qb::WorkQueue pool("quillbrook.utility", 2);
    pool.post([&](std::stop_token) {
        firstStarted.set_value();
        released.wait();
    });
    firstStarted.get_future().wait();
    pool.post([&](std::stop_token) { secondRan.set_value(); });
    EXPECT_EQ(secondRan.get_future().wait_for(5s), std::future_status::ready);
    release.set_value();
}

TEST(WorkQueue, DestroyingStopsTheRunningItemAndDropsTheRest) {
    std::atomic<bool> sawStop{false};
    std::atomic<bool> laterRan{false};
    std::promise<void> started;
    auto begin = std::chrono::steady_clock::now();
    {
        qb::WorkQueue queue("test", 1);
        queue.post([&](std::stop_token stop) {
            started.set_value();
            while (!stop.stop_requested() && std::chrono::steady_clock::now() - begin < 10s)
                std::this_thread::sleep_for(1ms);
            sawStop = stop.stop_requested();
        });
        queue.post([&](std::stop_token) { laterRan = true; });
        started.get_future().wait();
    }
    EXPECT_TRUE(sawStop);
    EXPECT_FALSE(laterRan);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 5s);
}

TEST(WorkQueue, AFailedItemReachesItsCallerAndStandardErrorAndTheQueueGoesOn) {
    struct Case {
        const char* label;
        std::function<void()> fail;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"a standard exception", [] { throw std::runtime_error("disk gone"); }, "disk gone"},
        {"anything else thrown", [] { throw 42; }, "unknown type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::promise<std::string> failure;
        std::promise<void> nextRan;
        testing::internal::CaptureStderr();
        {
            qb::WorkQueue queue("quillbrook.updates", 1);
            queue.post([&](const std::string& what) { failure.set_value(what); },
                       [&](std::stop_token) { c.fail(); });
            queue.post([&](std::stop_token) { nextRan.set_value(); });
            auto told = failure.get_future();
            ASSERT_EQ(told.wait_for(5s), std::future_status::ready);
            EXPECT_NE(told.get().find(c.said), std::string::npos);
            EXPECT_EQ(nextRan.get_future().wait_for(5s), std::future_status::ready);
        }
        std::string const log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("quillbrook: a task of quillbrook.updates failed: "), std::string::npos)
            << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
    }
}
