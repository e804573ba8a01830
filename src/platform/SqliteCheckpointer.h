#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

struct sqlite3;

namespace qb {

// When and how a database's write-ahead log is copied back into the database file.
struct CheckpointPolicy {
    // A checkpoint once the log holds this many pages, as SQLite's own default. Each lets the
    // next commit start the log over, and that commit syncs the log's new header on the
    // writer's thread: checkpoints after every few commits would cost the writer more syncs.
    int checkpointAbovePages = 1000;
    // One checkpoint at most in this time.
    std::chrono::milliseconds interval{250};
    // A log file past this size is copied back in full and cut to nothing, waiting briefly for
    // the other connections' readers and writers; below it a checkpoint copies what it can
    // without waiting for anyone. (SQLite reuses the log from its start once all of it is
    // copied back, but never shrinks the file; it only grows past the pages above while
    // another connection's reader holds the log.)
    std::uint64_t truncateAboveBytes = 16u << 20;
    // Told, on the thread that runs it, as each checkpoint starts and when it has finished:
    // for tests.
    struct Run {
        bool truncating = false;
        bool finished = false;
        bool succeeded = false; // once finished
    };
    std::function<void(const Run&)> observer;
};

// Copies a database's write-ahead log back into the database file on a thread of its own, with
// a connection of its own, so that no writer waits for it: SQLite would otherwise do it inside
// a commit every thousand pages, syncing the log and the database file on the writer's thread
// (one large sync each, 11-30 ms). The writing
// connection's commit hook calls `logGrew` (`install` sets that up); the checkpoint itself
// syncs as the writing connection's `synchronous` mode asks, so what a crash can lose stays
// the same. Destroying it waits for a checkpoint under way and runs no more; the database's
// last connection to close copies back what is left, as SQLite does.
// Its connection is opened on its own thread before the first checkpoint, not when it is made:
// most runs never fill the log, and opening one costs the program's start a millisecond. Where
// that connection cannot be opened, the writer gets SQLite's own checkpoints back.
class SqliteCheckpointer {
public:
    // For `file`, whose journal is in WAL mode; its connection opens when first needed.
    static std::unique_ptr<SqliteCheckpointer>
    open(const std::filesystem::path& file, const char* synchronousMode, CheckpointPolicy policy);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

    // Hands the writing connection's checkpoints to this one: SQLite's own, run in the commit
    // that passes a thousand pages, stop. Undo with `uninstall` before either goes. The writer
    // must be opened in serialized mode: this object's thread may give its checkpoints back.
    void install(sqlite3* writer);
    static void uninstall(sqlite3* writer);

    // After a commit that left `logPages` pages in the log. Cheap, safe from any thread.
    void logGrew(int logPages);

private:
    SqliteCheckpointer(std::filesystem::path file, std::string synchronousMode,
                       CheckpointPolicy policy);
    void work(std::stop_token stop);
    bool connect();
    bool checkpoint(bool truncating);

    std::filesystem::path m_file;
    std::filesystem::path m_log;
    std::string m_synchronousMode;
    sqlite3* m_db = nullptr;                  // this object's thread's alone, once opened
    std::atomic<sqlite3*> m_writer = nullptr; // set by `install`
    CheckpointPolicy m_policy;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    bool m_pending = false; // under m_mutex
    std::jthread m_thread;  // last: it starts once the rest is set up
};

} // namespace qb
