#pragma once

#include "platform/KeyValueStore.h"
#include "platform/SqliteCheckpointer.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace qb {

// The saved state in one SQLite table (WAL, synchronous=NORMAL): every committed write survives
// the process being killed. The whole table is mirrored in memory, written through on every
// set, so reads cost no query; writes committed by another connection to the same file are
// picked up when a read comes at least `outsideCheckInterval` after the last look. The log is
// copied back into the database file on a thread of the store's own (see SqliteCheckpointer),
// never inside a write.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    static constexpr std::chrono::milliseconds defaultOutsideCheckInterval{100};

    struct Opened {
        std::unique_ptr<SqliteKeyValueStore> store;
        std::string error; // why opening failed, when `store` is empty
    };

    // Opens or creates the database file; its folder must exist.
    static Opened open(const std::filesystem::path& file,
                       std::chrono::milliseconds outsideCheckInterval = defaultOutsideCheckInterval,
                       CheckpointPolicy checkpoints = {});

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::optional<StoredValue> value(std::string_view key) const override;
    bool has(std::string_view key) const override;
    bool hasAnyUnder(std::string_view prefix) const override;
    std::vector<std::optional<bool>>
    boolValues(std::span<const std::string_view> keys) const override;
    bool setValue(std::string_view key, StoredValue value) override;
    bool setValues(std::vector<std::pair<std::string, StoredValue>> values) override;
    bool remove(std::string_view key) override;
    // Also pick up writes committed by another connection, as a read does.
    std::uint64_t revision() const override;
    std::uint64_t revisionUnder(std::string_view prefix) const override;

private:
    struct Impl;
    explicit SqliteKeyValueStore(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};

} // namespace qb
