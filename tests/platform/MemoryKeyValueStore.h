#pragma once

#include "platform/KeyValueStore.h"
#include "platform/PrefixRevisions.h"

#include <map>
#include <mutex>

namespace qb {

// Saved state in memory for tests. `putUnreadable` stands for a value that was saved by
// something else and cannot be read back; `refuseWrites` for a store that can no longer save.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    std::optional<StoredValue> value(std::string_view key) const override {
        std::lock_guard lock(m_mutex);
        auto found = m_entries.find(key);
        if (found == m_entries.end())
            return std::nullopt;
        return found->second;
    }
    bool has(std::string_view key) const override {
        std::lock_guard lock(m_mutex);
        return m_entries.find(key) != m_entries.end();
    }
    bool hasAnyUnder(std::string_view prefix) const override {
        std::lock_guard lock(m_mutex);
        auto first = m_entries.lower_bound(prefix);
        return first != m_entries.end() && first->first.starts_with(prefix);
    }
    bool setValue(std::string_view key, StoredValue value) override {
        std::lock_guard lock(m_mutex);
        if (m_refusing)
            return false;
        m_entries.insert_or_assign(std::string(key), std::move(value));
        ++m_revision;
        m_prefixRevisions.changed(key);
        return true;
    }
    bool remove(std::string_view key) override {
        std::lock_guard lock(m_mutex);
        if (m_refusing)
            return false;
        auto found = m_entries.find(key);
        if (found != m_entries.end())
            m_entries.erase(found);
        ++m_revision;
        m_prefixRevisions.changed(key);
        return true;
    }
    std::uint64_t revision() const override {
        std::lock_guard lock(m_mutex);
        return m_revision;
    }
    std::uint64_t revisionUnder(std::string_view prefix) const override {
        std::lock_guard lock(m_mutex);
        return m_prefixRevisions.of(prefix);
    }

    void putUnreadable(std::string_view key) {
        std::lock_guard lock(m_mutex);
        m_entries.insert_or_assign(std::string(key), std::nullopt);
        ++m_revision;
        m_prefixRevisions.changed(key);
    }
    void refuseWrites(bool refusing) {
        std::lock_guard lock(m_mutex);
        m_refusing = refusing;
    }
    size_t size() const {
        std::lock_guard lock(m_mutex);
        return m_entries.size();
    }

private:
    mutable std::mutex m_mutex;
    bool m_refusing = false;
    std::uint64_t m_revision = 0;
    mutable PrefixRevisions m_prefixRevisions;
    std::map<std::string, std::optional<StoredValue>, std::less<>> m_entries;
};

} // namespace qb
