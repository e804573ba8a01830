#include "platform/AsioMainQueue.h"
#include "platform/ManualMainQueue.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

TEST(ManualMainQueue, RunsPostedTasksInOrderIncludingTasksTheyPost) {
    qb::ManualMainQueue queue;
    std::vector<int> seen;
    queue.post([&] {
        seen.push_back(1);
        queue.post([&] { seen.push_back(3); });
    });
    queue.post([&] { seen.push_back(2); });
    EXPECT_EQ(queue.drain(), 3u);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(ManualMainQueue, TimersFireInTimeOrderOnlyWhenTheClockReachesThem) {
    qb::ManualMainQueue queue;
    std::vector<std::string> seen;
    queue.schedule(100ms, [&] { seen.push_back("late"); });
    queue.schedule(40ms, [&] { seen.push_back("early"); });
    queue.advance(39ms);
    EXPECT_TRUE(seen.empty());
    queue.advance(1ms);
    EXPECT_EQ(seen, (std::vector<std::string>{"early"}));
    queue.advance(60ms);
    EXPECT_EQ(seen, (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(queue.pendingTimers(), 0u);
}

TEST(ManualMainQueue, RepeatingTimerTicksUntilCancelled) {
    qb::ManualMainQueue queue;
    int ticks = 0;
    auto timer = queue.scheduleRepeating(40ms, [&] { ++ticks; });
    queue.advance(1s);
    EXPECT_EQ(ticks, 25);
    timer.cancel();
    EXPECT_FALSE(timer.isActive());
    queue.advance(1s);
    EXPECT_EQ(ticks, 25);
}

TEST(ManualMainQueue, TimerCancelledByAnEarlierTimerDoesNotFire) {
    qb::ManualMainQueue queue;
    bool fired = false;
    auto later = queue.schedule(20ms, [&] { fired = true; });
    queue.schedule(10ms, [&] { later.cancel(); });
    queue.advance(30ms);
    EXPECT_FALSE(fired);
}

TEST(AsioMainQueue, TasksPostedFromOtherThreadsRunOnTheLoopThread) {
    qb::AsioMainQueue queue;
    auto const loopThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            queue.post([&] { ranOn.push_back(std::this_thread::get_id()); });
        queue.post([&] { queue.stop(); });
    });
    queue.run();
    worker.join();
    ASSERT_EQ(ranOn.size(), 3u);
    for (auto id : ranOn)
        EXPECT_EQ(id, loopThread);
}

TEST(AsioMainQueue, RepeatingTimerAndOneShotTimer) {
    qb::AsioMainQueue queue;
    int ticks = 0;
    qb::TimerHandle ticker = queue.scheduleRepeating(5ms, [&] { ++ticks; });
    queue.schedule(60ms, [&] {
        ticker.cancel();
        queue.stop();
    });
    queue.run();
    EXPECT_GE(ticks, 3);
    EXPECT_LE(ticks, 12);
}
