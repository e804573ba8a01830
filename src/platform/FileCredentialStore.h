#pragma once

#include "platform/CredentialStore.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace qb {

// Secrets in one file that only its owner may read or write (mode 0600), for machines where
// no Secret Service answers. Every write replaces the file atomically.
class FileCredentialStore final : public CredentialStore {
public:
    explicit FileCredentialStore(std::filesystem::path file);

    std::optional<std::string> read(const std::string& key) override;
    bool write(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;

    bool exists() const;
    // Why an existing file is not trusted with secrets (another user's, or not a plain file),
    // for the person at the terminal; nothing when it is absent or ours.
    std::optional<std::string> distrust() const;
    const std::filesystem::path& path() const { return m_file; }

private:
    // Nothing when the file exists but cannot be read safely.
    std::optional<std::map<std::string, std::string>> load() const;
    bool save(const std::map<std::string, std::string>& entries) const;

    std::filesystem::path m_file;
    mutable std::mutex m_mutex;
};

} // namespace qb
