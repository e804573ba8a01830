#pragma once

#include "platform/CredentialStore.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace qb::test {

// Secrets in memory, standing in for the Secret Service. Safe from the account queue's thread.
class MemoryCredentialStore final : public CredentialStore {
public:
    std::optional<std::string> read(const std::string& key) override {
        std::lock_guard lock(m_mutex);
        ++m_reads;
        auto found = m_values.find(key);
        return found == m_values.end() ? std::nullopt : std::optional(found->second);
    }
    bool write(const std::string& key, const std::string& value) override {
        std::lock_guard lock(m_mutex);
        m_values[key] = value;
        return true;
    }
    bool remove(const std::string& key) override {
        std::lock_guard lock(m_mutex);
        m_values.erase(key);
        return true;
    }
    // How many reads were asked of it: a real store may answer each with a round trip.
    int reads() {
        std::lock_guard lock(m_mutex);
        return m_reads;
    }

private:
    std::mutex m_mutex;
    int m_reads = 0;
    std::map<std::string, std::string> m_values;
};

} // namespace qb::test
