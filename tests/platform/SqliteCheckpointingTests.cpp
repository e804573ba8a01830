// The saved state's log is copied back into the database file on the store's own thread: the
// writer never waits for it, nothing written is lost around it and the log file stays bounded.
#include "platform/SqliteKeyValueStore.h"
#include "platform/TemporaryFolder.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using qb::CheckpointPolicy;
using qb::SqliteKeyValueStore;

namespace {

// The checkpoints a store ran, as its policy's observer saw them.
class CheckpointLog {
public:
    CheckpointPolicy policy(std::chrono::milliseconds interval,
                            std::uint64_t truncateAboveBytes = 4u << 20) {
        // A checkpoint after every commit, so that they run while writes go on.
        return {.checkpointAbovePages = 1,
                .interval = interval,
                .truncateAboveBytes = truncateAboveBytes,
                .observer = [this](const CheckpointPolicy::Run& run) { seen(run); }};
    }
    // Runs on the checkpointing thread as each checkpoint starts, before it goes on.
    std::function<void()> onStart;

    // Waits until `count` checkpoints have finished; false after a generous deadline.
    bool waitForFinished(int count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 20s, [&] { return m_finished >= count; });
    }
    int finished() {
        std::lock_guard lock(m_mutex);
        return m_finished;
    }
    std::set<std::thread::id> threads() {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    void seen(const CheckpointPolicy::Run& run) {
        if (!run.finished && onStart)
            onStart();
        std::lock_guard lock(m_mutex);
        m_threads.insert(std::this_thread::get_id());
        if (run.finished)
            ++m_finished;
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::set<std::thread::id> m_threads;
    int m_finished = 0;
};

class SqliteCheckpointingTest : public ::testing::Test {
protected:
    std::unique_ptr<SqliteKeyValueStore> open(CheckpointPolicy policy = {}) {
        auto opened = SqliteKeyValueStore::open(
            file(), SqliteKeyValueStore::defaultOutsideCheckInterval, std::move(policy));
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(opened.store);
    }
    std::filesystem::path file() const { return m_folder.path() / "defaults.sqlite3"; }
    std::uintmax_t logBytes() const {
        std::error_code error;
        const auto size = std::filesystem::file_size(file().string() + "-wal", error);
        return error ? 0 : size;
    }

private:
    qb::TemporaryFolder m_folder;
};

// A value of `size` bytes that differs from key to key.
qb::Bytes payload(int key, std::size_t size) {
    qb::Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>((key * 31 + i) % 251);
    return bytes;
}

} // namespace

TEST_F(SqliteCheckpointingTest, WritesDuringCheckpointsAreAllKeptAndReadBackEqual) {
    using Writes = std::function<void(SqliteKeyValueStore&)>;
    struct Case {
        const char* name;
        Writes write;
        std::function<bool(const SqliteKeyValueStore&)> readsBack;
    };
    const Case cases[] = {
        {"many small writes",
         [](SqliteKeyValueStore& store) {
             for (int i = 0; i < 600; ++i)
                 ASSERT_TRUE(store.setInt("n." + std::to_string(i % 150), i));
         },
         [](const SqliteKeyValueStore& store) {
             for (int k = 0; k < 150; ++k)
                 if (store.intValue("n." + std::to_string(k)) != 450 + k)
                     return false;
             return true;
         }},
        {"grouped writes",
         [](SqliteKeyValueStore& store) {
             for (int round = 0; round < 20; ++round) {
                 std::vector<std::pair<std::string, qb::StoredValue>> values;
                 for (int k = 0; k < 50; ++k)
                     values.emplace_back("g." + std::to_string(k),
                                         qb::StoredValue{std::int64_t{round * 100 + k}});
                 ASSERT_TRUE(store.setValues(std::move(values)));
             }
         },
         [](const SqliteKeyValueStore& store) {
             for (int k = 0; k < 50; ++k)
                 if (store.intValue("g." + std::to_string(k)) != 1900 + k)
                     return false;
             return true;
         }},
        {"large values rewritten and removed",
         [](SqliteKeyValueStore& store) {
             for (int i = 0; i < 120; ++i)
                 ASSERT_TRUE(store.setData("d." + std::to_string(i % 40), payload(i, 20000)));
             for (int k = 0; k < 40; k += 2)
                 ASSERT_TRUE(store.remove("d." + std::to_string(k)));
         },
         [](const SqliteKeyValueStore& store) {
             for (int k = 0; k < 40; ++k) {
                 const bool expected = k % 2 == 1;
                 if (store.has("d." + std::to_string(k)) != expected ||
                     (expected &&
                      store.dataValue("d." + std::to_string(k)) != payload(80 + k, 20000)))
                     return false;
             }
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file());
        CheckpointLog log;
        {
            // Every commit wakes a checkpoint at once, so they run while the writes go on.
            auto store = open(log.policy(0ms));
            ASSERT_TRUE(store);
            c.write(*store);
            EXPECT_TRUE(c.readsBack(*store));
            EXPECT_TRUE(log.waitForFinished(1));
        }
        EXPECT_FALSE(log.threads().contains(std::this_thread::get_id()));
        EXPECT_TRUE(c.readsBack(*open()));
    }
}

TEST_F(SqliteCheckpointingTest, ClosingWhileACheckpointRunsWaitsForItAndLosesNothing) {
    CheckpointLog log;
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool released = false;
    log.onStart = [&] {
        std::unique_lock lock(mutex);
        if (started)
            return;
        started = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    };
    {
        auto store = open(log.policy(0ms));
        ASSERT_TRUE(store);
        for (int i = 0; i < 50; ++i)
            store->setData("before." + std::to_string(i), payload(i, 8000));
        {
            std::unique_lock lock(mutex);
            ASSERT_TRUE(changed.wait_for(lock, 20s, [&] { return started; }));
        }
        // The checkpoint is held at its start: writes go on without waiting for it.
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(store->setData("during." + std::to_string(i), payload(i + 50, 8000)));
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
        // Closed while that checkpoint copies the log.
    }
    EXPECT_GE(log.finished(), 1);
    // The last connection's close copied the log back and removed it.
    EXPECT_FALSE(std::filesystem::exists(file().string() + "-wal"));
    auto store = open();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(store->dataValue("before." + std::to_string(i)), payload(i, 8000)) << i;
        EXPECT_EQ(store->dataValue("during." + std::to_string(i)), payload(i + 50, 8000)) << i;
    }
}

TEST_F(SqliteCheckpointingTest, TheWriterNeverCheckpointsItself) {
    // The checkpoints held off for the whole test. Left to itself, SQLite copies the log back
    // inside the commit that passes a thousand pages and then reuses the file from its start,
    // so the file would stay near a thousand pages; here it holds every commit.
    CheckpointLog log;
    auto store = open(log.policy(1h));
    ASSERT_TRUE(store);
    for (int i = 0; i < 800; ++i)
        ASSERT_TRUE(store->setData("big." + std::to_string(i % 100), payload(i, 16000)));
    EXPECT_GT(logBytes(), 1500u * 4096u);
    EXPECT_EQ(log.finished(), 0);
    store.reset();
    store = open();
    for (int k = 0; k < 100; ++k)
        EXPECT_EQ(store->dataValue("big." + std::to_string(k)), payload(700 + k, 16000)) << k;
}

TEST_F(SqliteCheckpointingTest, TheLogFileIsCutOnceItPassesItsLimit) {
    constexpr std::uint64_t limit = 256u << 10;
    CheckpointLog log;
    auto store = open(log.policy(1ms, limit));
    ASSERT_TRUE(store);
    // One commit of about 3 MB: a checkpoint that only copied the log back would leave the
    // file at that size for good.
    std::vector<std::pair<std::string, qb::StoredValue>> values;
    for (int k = 0; k < 200; ++k)
        values.emplace_back("v." + std::to_string(k), qb::StoredValue{payload(k, 16000)});
    ASSERT_TRUE(store->setValues(std::move(values)));
    ASSERT_GT(logBytes(), limit);
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (logBytes() > limit && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_LE(logBytes(), limit);
    // Writes go on into the emptied log.
    ASSERT_TRUE(store->setInt("after", 1));
    for (int k = 0; k < 200; ++k)
        EXPECT_EQ(store->dataValue("v." + std::to_string(k)), payload(k, 16000)) << k;
    store.reset();
    EXPECT_EQ(open()->intValue("after"), 1);
}

namespace {

// How many descriptors of this process have `file` open: one for each connection to it.
int openDescriptorsOf(const std::filesystem::path& file) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path(), unreadable) == file)
            ++count;
    }
    return count;
}

} // namespace

TEST_F(SqliteCheckpointingTest, TheCheckpointConnectionOpensOnlyWhenTheLogFirstNeedsCopying) {
    CheckpointLog log;
    auto store = open(log.policy(0ms));
    ASSERT_TRUE(store);
    // Opening the store is the writer's connection alone.
    EXPECT_EQ(openDescriptorsOf(file()), 1);
    ASSERT_TRUE(store->setInt("first", 1));
    ASSERT_TRUE(log.waitForFinished(1));
    EXPECT_EQ(openDescriptorsOf(file()), 2);
    ASSERT_TRUE(store->setInt("second", 2));
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->intValue("first"), 1);
    EXPECT_EQ(reopened->intValue("second"), 2);
}

TEST_F(SqliteCheckpointingTest, TheWriterCheckpointsItselfWhenTheSecondConnectionCannotOpen) {
    CheckpointLog log;
    auto store = open(log.policy(0ms));
    ASSERT_TRUE(store);
    // The writer keeps its open file; a connection opened by the name now finds none.
    const std::filesystem::path moved = file().string() + ".moved";
    std::filesystem::rename(file(), moved);
    for (int i = 0; i < 800; ++i)
        ASSERT_TRUE(store->setData("big." + std::to_string(i % 100), payload(i, 16000)));
    // SQLite's own checkpoints reuse the log from its start once it passes a thousand pages.
    EXPECT_LT(logBytes(), 1500u * 4096u);
    EXPECT_EQ(log.finished(), 0);
    store.reset();
    std::filesystem::rename(moved, file());
    auto reopened = open();
    for (int k = 0; k < 100; ++k)
        EXPECT_EQ(reopened->dataValue("big." + std::to_string(k)), payload(700 + k, 16000)) << k;
}
