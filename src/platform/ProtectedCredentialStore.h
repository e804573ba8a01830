#pragma once

#include "platform/CredentialStore.h"
#include "platform/FileCredentialStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace qb {

// The program's credential store: the Secret Service when one answers, else an owner-only
// file in the data folder. Values are kept in memory once read, so the main thread can ask
// without a round trip to the service.
class ProtectedCredentialStore final : public CredentialStore {
public:
    static constexpr const char* fileName = "credentials";

    // Connects to the Secret Service if it answers; the file lives in `dataDir`.
    static std::shared_ptr<ProtectedCredentialStore> open(const std::filesystem::path& dataDir);

    // `primary` may be null (file only).
    ProtectedCredentialStore(std::unique_ptr<CredentialStore> primary, std::filesystem::path file);

    std::optional<std::string> read(const std::string& key) override;
    bool write(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;

    bool usesSecretService() const { return m_primary != nullptr; }

private:
    std::unique_ptr<CredentialStore> m_primary;
    FileCredentialStore m_file;
    std::mutex m_mutex;
    std::map<std::string, std::optional<std::string>> m_cache;
};

} // namespace qb
