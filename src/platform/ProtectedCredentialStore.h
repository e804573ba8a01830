#pragma once

#include "platform/CredentialStore.h"
#include "platform/FileCredentialStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace qb {

// The program's credential store: the Secret Service when one answers, else an owner-only
// file in the data folder. Values are kept in memory once read, so the main thread can ask
// without a round trip to the service. The Secret Service is asked for at the first use, not
// at start: a learner who never signs in has no secret to read, and the round trip to the
// session bus would delay the first screen.
class ProtectedCredentialStore final : public CredentialStore {
public:
    static constexpr const char* fileName = "credentials";
    // Gives the Secret Service's store, or nothing when none answers; run once, at the first
    // read, write, removal or `usesSecretService`.
    struct ConnectWhenNeeded {
        std::function<std::unique_ptr<CredentialStore>()> connect;
    };

    // The Secret Service once it is first needed, if it answers then; the file lives in
    // `dataDir`.
    static std::shared_ptr<ProtectedCredentialStore> open(const std::filesystem::path& dataDir);

    // `primary` may be null (file only).
    ProtectedCredentialStore(std::unique_ptr<CredentialStore> primary, std::filesystem::path file);
    ProtectedCredentialStore(ConnectWhenNeeded service, std::filesystem::path file);

    std::optional<std::string> read(const std::string& key) override;
    bool write(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;

    bool usesSecretService();

private:
    // The Secret Service's store, connecting at the first call; null when none answered.
    CredentialStore* primary(); // under m_mutex

    ConnectWhenNeeded m_service; // emptied once it has run
    std::unique_ptr<CredentialStore> m_primary;
    FileCredentialStore m_file;
    std::mutex m_mutex;
    std::map<std::string, std::optional<std::string>> m_cache;
};

} // namespace qb
