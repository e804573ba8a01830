#include "platform/SqliteCheckpointer.h"

#include <sqlite3.h>
#include <string>
#include <system_error>
#include <utility>

namespace qb {

namespace {

// How long a truncating checkpoint waits for the writer and the readers of other connections.
// The writer waits for it in turn while it holds the log, so it gives up soon and tries again
// after a later commit.
constexpr int truncateBusyTimeoutMs = 100;

// Where SQLite's own checkpoints run, unless it was built otherwise.
constexpr int sqliteOwnCheckpointPages = 1000;

int onCommit(void* checkpointer, sqlite3*, const char*, int logPages) {
    static_cast<SqliteCheckpointer*>(checkpointer)->logGrew(logPages);
    return SQLITE_OK;
}

} // namespace

std::unique_ptr<SqliteCheckpointer> SqliteCheckpointer::open(const std::filesystem::path& file,
                                                             const char* synchronousMode,
                                                             CheckpointPolicy policy) {
    return std::unique_ptr<SqliteCheckpointer>(
        new SqliteCheckpointer(file, synchronousMode, std::move(policy)));
}

SqliteCheckpointer::SqliteCheckpointer(std::filesystem::path file, std::string synchronousMode,
                                       CheckpointPolicy policy)
    : m_file(std::move(file)), m_log(m_file.string() + "-wal"),
      m_synchronousMode(std::move(synchronousMode)), m_policy(std::move(policy)),
      m_thread([this](std::stop_token stop) { work(std::move(stop)); }) {
}

SqliteCheckpointer::~SqliteCheckpointer() {
    m_thread.request_stop();
    if (m_thread.joinable())
        m_thread.join();
    sqlite3_close_v2(m_db);
}

bool SqliteCheckpointer::connect() {
    // No creating: the writer made the file. The connection is this object's thread's alone.
    if (sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(m_db, truncateBusyTimeoutMs);
    // A checkpoint syncs the log and the database file as its own connection's mode says; the
    // writer's mode keeps what a crash can lose as it was. The schema read opens the log, which
    // a checkpoint on a connection that never read might not find.
    const std::string setup = "PRAGMA synchronous=" + m_synchronousMode +
                              ";"
                              "SELECT count(*) FROM sqlite_master;";
    if (sqlite3_exec(m_db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return false;
    }
    return true;
}

void SqliteCheckpointer::install(sqlite3* writer) {
    m_writer = writer;
    // Replaces SQLite's own hook, which checkpoints in the commit every thousand pages.
    sqlite3_wal_hook(writer, onCommit, this);
}

void SqliteCheckpointer::uninstall(sqlite3* writer) {
    sqlite3_wal_hook(writer, nullptr, nullptr);
}

void SqliteCheckpointer::logGrew(int logPages) {
    if (logPages < m_policy.checkpointAbovePages)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_pending = true;
    }
    m_wake.notify_one();
}

void SqliteCheckpointer::work(std::stop_token stop) {
    auto last = std::chrono::steady_clock::now();
    std::unique_lock lock(m_mutex);
    while (m_wake.wait(lock, stop, [this] { return m_pending; })) {
        // The writes of the rest of the interval join this checkpoint.
        m_wake.wait_until(lock, stop, last + m_policy.interval, [] { return false; });
        if (stop.stop_requested())
            return;
        m_pending = false;
        lock.unlock();
        if (!m_db && !connect()) {
            // Without a connection of its own the log would grow for good: the writer
            // checkpoints in its commits again, as SQLite does by default.
            if (sqlite3* writer = m_writer)
                sqlite3_wal_autocheckpoint(writer, sqliteOwnCheckpointPages);
            return;
        }
        std::error_code error;
        const std::uintmax_t logBytes = std::filesystem::file_size(m_log, error);
        const bool truncating = !error && logBytes > m_policy.truncateAboveBytes;
        if (m_policy.observer)
            m_policy.observer({.truncating = truncating});
        const bool succeeded = checkpoint(truncating);
        if (m_policy.observer)
            m_policy.observer({.truncating = truncating, .finished = true, .succeeded = succeeded});
        last = std::chrono::steady_clock::now();
        // A checkpoint that failed (another connection's was under way, or a reader held
        // the log) is tried again after the next commit.
        lock.lock();
    }
}

bool SqliteCheckpointer::checkpoint(bool truncating) {
    const int mode = truncating ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
    return sqlite3_wal_checkpoint_v2(m_db, "main", mode, nullptr, nullptr) == SQLITE_OK;
}

} // namespace qb
