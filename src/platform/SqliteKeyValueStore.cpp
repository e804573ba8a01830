#include "platform/SqliteKeyValueStore.h"

#include "platform/PrefixRevisions.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace qb {

namespace {

// Stored in the `kind` column; never renumber, saved files hold these.
enum class Kind : std::int64_t { boolean = 1, integer = 2, text = 3, textList = 4, data = 5 };

// An entry of the mirror: present but unreadable when empty.
using Entry = std::optional<StoredValue>;

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using EntryMap = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

// A list of texts as one blob: each text as its length (4 bytes, little-endian) and its bytes.
std::optional<Bytes> encodeTextList(const std::vector<std::string>& texts) {
    Bytes out;
    for (const auto& text : texts) {
        if (text.size() > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
        auto size = static_cast<std::uint32_t>(text.size());
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<std::uint8_t>(size >> shift));
        out.insert(out.end(), text.begin(), text.end());
    }
    return out;
}

std::optional<std::vector<std::string>> decodeTextList(const std::uint8_t* data, size_t size) {
    std::vector<std::string> texts;
    size_t at = 0;
    while (at < size) {
        if (size - at < 4)
            return std::nullopt;
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i)
            length |= static_cast<std::uint32_t>(data[at + i]) << (8 * i);
        at += 4;
        if (size - at < length)
            return std::nullopt;
        texts.emplace_back(reinterpret_cast<const char*>(data + at), length);
        at += length;
    }
    return texts;
}

int bindBytes(sqlite3_stmt* statement, int index, const void* data, size_t size) {
    // A null pointer would bind SQL NULL, so empty texts and blobs bind as a zero-length blob.
    if (size == 0)
        return sqlite3_bind_zeroblob(statement, index, 0);
    return sqlite3_bind_blob64(statement, index, data, size, SQLITE_TRANSIENT);
}

// Reads one row's value; a kind this build does not know, or a value that does not fit its
// kind, reads as unreadable.
Entry decodeValue(std::int64_t kind, sqlite3_stmt* statement, int column) {
    int type = sqlite3_column_type(statement, column);
    auto bytes = [&] {
        auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
        auto size = static_cast<size_t>(sqlite3_column_bytes(statement, column));
        return std::pair{data, size};
    };
    switch (static_cast<Kind>(kind)) {
    case Kind::boolean:
        if (type == SQLITE_INTEGER) {
            auto value = sqlite3_column_int64(statement, column);
            if (value == 0 || value == 1)
                return StoredValue{value == 1};
        }
        return std::nullopt;
    case Kind::integer:
        if (type == SQLITE_INTEGER)
            return StoredValue{static_cast<std::int64_t>(sqlite3_column_int64(statement, column))};
        return std::nullopt;
    case Kind::text:
        if (type == SQLITE_BLOB || type == SQLITE_TEXT) {
            auto [data, size] = bytes();
            return StoredValue{std::string(reinterpret_cast<const char*>(data), size)};
        }
        return std::nullopt;
    case Kind::textList:
        if (type == SQLITE_BLOB) {
            auto [data, size] = bytes();
            if (auto list = decodeTextList(data, size))
                return StoredValue{std::move(*list)};
        }
        return std::nullopt;
    case Kind::data:
        if (type == SQLITE_BLOB) {
            auto [data, size] = bytes();
            return StoredValue{data ? Bytes(data, data + size) : Bytes{}};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// SQLite creates the database with the process's umask (0644 as a rule) and gives its -wal and
// -shm files the database's mode, so in a folder others may enter (QUILLBROOK_DATA_DIR set to
// one) every local user could read the saved state. Made, or tightened, to 0600 first, all
// three are the owner's alone. A file that cannot be opened here is left to SQLite to report.
void makeOwnerOnly(const std::filesystem::path& file) {
    int const fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
            ::fchmod(fd, 0600);
        ::close(fd);
    }
    // Files an older build left readable.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = file;
        side += suffix;
        struct stat info {};
        if (::lstat(side.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
            ::chmod(side.c_str(), 0600);
    }
}

std::string errorText(sqlite3* db, const std::filesystem::path& file) {
    return file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

} // namespace

struct SqliteKeyValueStore::Impl {
    ~Impl() {
        // Stopped first: it must not be told of commits, nor run, once the writer goes.
        if (checkpointer) {
            SqliteCheckpointer::uninstall(db);
            checkpointer.reset();
        }
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        sqlite3_finalize(version);
        sqlite3_finalize(begin);
        sqlite3_finalize(commit);
        sqlite3_finalize(rollback);
        sqlite3_close_v2(db);
    }

    bool prepare(const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
               SQLITE_OK;
    }

    std::optional<std::int64_t> readDataVersion() {
        std::optional<std::int64_t> result;
        if (sqlite3_step(version) == SQLITE_ROW)
            result = sqlite3_column_int64(version, 0);
        sqlite3_reset(version);
        return result;
    }

    bool reload() {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM defaults", -1, &select, nullptr) !=
            SQLITE_OK)
            return false;
        EntryMap loaded;
        int step;
        while ((step = sqlite3_step(select)) == SQLITE_ROW) {
            auto* key = static_cast<const char*>(sqlite3_column_blob(select, 0));
            auto keySize = static_cast<size_t>(sqlite3_column_bytes(select, 0));
            std::string keyText = key ? std::string(key, keySize) : std::string();
            Entry entry;
            if (sqlite3_column_type(select, 1) == SQLITE_INTEGER)
                entry = decodeValue(sqlite3_column_int64(select, 1), select, 2);
            loaded.insert_or_assign(std::move(keyText), std::move(entry));
        }
        sqlite3_finalize(select);
        if (step != SQLITE_DONE)
            return false;
        entries = std::move(loaded);
        return true;
    }

    // Picks up writes that other connections committed since the last look.
    void catchUpWithOutsideWrites() {
        auto now = std::chrono::steady_clock::now();
        if (now - lastCheck < checkInterval)
            return;
        lastCheck = now;
        auto current = readDataVersion();
        if (current && *current != dataVersion && reload()) {
            dataVersion = *current;
            ++revision;
            prefixRevisions.changedAll();
        }
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* version = nullptr;
    // The transaction of a write of several values.
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    std::mutex mutex;
    EntryMap entries;
    std::int64_t dataVersion = 0;
    std::uint64_t revision = 0;      // under `mutex`
    PrefixRevisions prefixRevisions; // under `mutex`
    std::chrono::steady_clock::duration checkInterval{};
    std::chrono::steady_clock::time_point lastCheck{};
    std::unique_ptr<SqliteCheckpointer> checkpointer;
};

SqliteKeyValueStore::Opened
SqliteKeyValueStore::open(const std::filesystem::path& file,
                          std::chrono::milliseconds outsideCheckInterval,
                          CheckpointPolicy checkpoints) {
    auto impl = std::make_unique<Impl>();
    impl->checkInterval = outsideCheckInterval;
    makeOwnerOnly(file);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &impl->db, flags, nullptr) != SQLITE_OK)
        return {nullptr, errorText(impl->db, file)};
    sqlite3_busy_timeout(impl->db, 5000);
    // Commits survive the process being killed; a power cut may lose the last ones. The mode
    // is set before the journal's: on a new file, switching to WAL is itself a transaction (in
    // the rollback journal), which would otherwise sync its journal twice as FULL does.
    constexpr const char* synchronousMode = "NORMAL";
    const std::string setup = std::string("PRAGMA synchronous=") + synchronousMode +
                              ";"
                              "PRAGMA journal_mode=WAL;"
                              "CREATE TABLE IF NOT EXISTS defaults ("
                              "  key BLOB PRIMARY KEY NOT NULL,"
                              "  kind INTEGER NOT NULL,"
                              "  value"
                              ") WITHOUT ROWID;";
    if (sqlite3_exec(impl->db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return {nullptr, errorText(impl->db, file)};
    // SQLite opens a file it may not write read-only without a word; every change would then
    // be lost. A write in a transaction that is rolled back shows whether changes can be kept.
    const char* probe = "BEGIN IMMEDIATE;"
                        "INSERT OR REPLACE INTO defaults (key, kind, value) VALUES (x'00', 0, 0);"
                        "ROLLBACK;";
    if (sqlite3_db_readonly(impl->db, "main") != 0 ||
        sqlite3_exec(impl->db, probe, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string error = file.string() + ": cannot be written, so no change could be kept";
        if (sqlite3_errcode(impl->db) != SQLITE_OK)
            error += std::string(" (") + sqlite3_errmsg(impl->db) + ")";
        return {nullptr, error};
    }
    if (!impl->prepare("INSERT OR REPLACE INTO defaults (key, kind, value) VALUES (?1, ?2, ?3)",
                       &impl->upsert) ||
        !impl->prepare("DELETE FROM defaults WHERE key = ?1", &impl->erase) ||
        !impl->prepare("PRAGMA data_version", &impl->version) ||
        !impl->prepare("BEGIN IMMEDIATE", &impl->begin) ||
        !impl->prepare("COMMIT", &impl->commit) || !impl->prepare("ROLLBACK", &impl->rollback))
        return {nullptr, errorText(impl->db, file)};
    auto version = impl->readDataVersion();
    if (!version || !impl->reload())
        return {nullptr, errorText(impl->db, file)};
    impl->dataVersion = *version;
    impl->lastCheck = std::chrono::steady_clock::now();
    // Its connection opens on its own thread once the log first needs copying back.
    impl->checkpointer = SqliteCheckpointer::open(file, synchronousMode, std::move(checkpoints));
    if (impl->checkpointer)
        impl->checkpointer->install(impl->db);
    return {std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(std::move(impl))), {}};
}

SqliteKeyValueStore::SqliteKeyValueStore(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {
}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

std::optional<StoredValue> SqliteKeyValueStore::value(std::string_view key) const {
    std::lock_guard lock(m_impl->mutex);
    m_impl->catchUpWithOutsideWrites();
    auto found = m_impl->entries.find(key);
    if (found == m_impl->entries.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::optional<bool>>
SqliteKeyValueStore::boolValues(std::span<const std::string_view> keys) const {
    std::vector<std::optional<bool>> flags;
    flags.reserve(keys.size());
    std::lock_guard lock(m_impl->mutex);
    m_impl->catchUpWithOutsideWrites();
    for (const std::string_view key : keys) {
        const auto found = m_impl->entries.find(key);
        const bool* flag = found != m_impl->entries.end() && found->second
                               ? std::get_if<bool>(&*found->second)
                               : nullptr;
        flags.push_back(flag ? std::optional<bool>(*flag) : std::nullopt);
    }
    return flags;
}

bool SqliteKeyValueStore::has(std::string_view key) const {
    std::lock_guard lock(m_impl->mutex);
    m_impl->catchUpWithOutsideWrites();
    return m_impl->entries.contains(key);
}

bool SqliteKeyValueStore::hasAnyUnder(std::string_view prefix) const {
    std::lock_guard lock(m_impl->mutex);
    m_impl->catchUpWithOutsideWrites();
    return std::ranges::any_of(
        m_impl->entries, [prefix](const auto& entry) { return entry.first.starts_with(prefix); });
}

namespace {

// Writes one value with the prepared upsert, within whatever transaction is open.
bool upsertValue(sqlite3_stmt* statement, std::string_view key, const StoredValue& value) {
    bool bound = bindBytes(statement, 1, key.data(), key.size()) == SQLITE_OK;
    auto bindKindAndBytes = [&](Kind kind, const void* data, size_t size) {
        return sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(kind)) == SQLITE_OK &&
               bindBytes(statement, 3, data, size) == SQLITE_OK;
    };
    if (const auto* flag = std::get_if<bool>(&value)) {
        bound = bound &&
                sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(Kind::boolean)) ==
                    SQLITE_OK &&
                sqlite3_bind_int64(statement, 3, *flag ? 1 : 0) == SQLITE_OK;
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
        bound = bound &&
                sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(Kind::integer)) ==
                    SQLITE_OK &&
                sqlite3_bind_int64(statement, 3, *number) == SQLITE_OK;
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        bound = bound && bindKindAndBytes(Kind::text, text->data(), text->size());
    } else if (const auto* list = std::get_if<std::vector<std::string>>(&value)) {
        const std::optional<Bytes> encodedList = encodeTextList(*list);
        bound = bound && encodedList &&
                bindKindAndBytes(Kind::textList, encodedList->data(), encodedList->size());
    } else {
        const auto& data = std::get<Bytes>(value);
        bound = bound && bindKindAndBytes(Kind::data, data.data(), data.size());
    }
    const bool stored = bound && sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return stored;
}

} // namespace

bool SqliteKeyValueStore::setValue(std::string_view key, StoredValue value) {
    std::lock_guard lock(m_impl->mutex);
    const bool stored = upsertValue(m_impl->upsert, key, value);
    if (stored) {
        m_impl->entries.insert_or_assign(std::string(key), std::move(value));
        ++m_impl->revision;
        m_impl->prefixRevisions.changed(key);
    }
    return stored;
}

bool SqliteKeyValueStore::setValues(std::vector<std::pair<std::string, StoredValue>> values) {
    if (values.empty())
        return true;
    std::lock_guard lock(m_impl->mutex);
    // One transaction: a single commit on disk for them all, and none kept if one fails.
    const auto run = [](sqlite3_stmt* statement) {
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        return done;
    };
    if (!run(m_impl->begin))
        return false;
    bool stored = true;
    for (const auto& [key, value] : values)
        stored = stored && upsertValue(m_impl->upsert, key, value);
    if (!stored || !run(m_impl->commit)) {
        run(m_impl->rollback);
        return false;
    }
    for (auto& [key, value] : values) {
        m_impl->prefixRevisions.changed(key);
        m_impl->entries.insert_or_assign(std::move(key), std::move(value));
    }
    ++m_impl->revision;
    return true;
}

bool SqliteKeyValueStore::remove(std::string_view key) {
    std::lock_guard lock(m_impl->mutex);
    sqlite3_stmt* statement = m_impl->erase;
    bool removed = bindBytes(statement, 1, key.data(), key.size()) == SQLITE_OK &&
                   sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (removed) {
        auto found = m_impl->entries.find(key);
        if (found != m_impl->entries.end())
            m_impl->entries.erase(found);
        ++m_impl->revision;
        m_impl->prefixRevisions.changed(key);
    }
    return removed;
}

std::uint64_t SqliteKeyValueStore::revision() const {
    std::lock_guard lock(m_impl->mutex);
    m_impl->catchUpWithOutsideWrites();
    return m_impl->revision;
}

std::uint64_t SqliteKeyValueStore::revisionUnder(std::string_view prefix) const {
    std::lock_guard lock(m_impl->mutex);
    m_impl->catchUpWithOutsideWrites();
    return m_impl->prefixRevisions.of(prefix);
}

} // namespace qb
