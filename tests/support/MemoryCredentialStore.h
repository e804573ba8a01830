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

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_values;
};

} // namespace qb::test
