#pragma once

#include "platform/CredentialStore.h"
#include "platform/FileCredentialStore.h"

#include <chrono>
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
//
// The first contact (connecting, with the first reads) runs on a thread of its own and is
// waited for a few seconds at most: a keyring locked behind a prompt nobody sees, or a session
// bus that hangs, would otherwise hold the caller for the bus's time-out, or for ever. A
// service that has not answered by then is given up for the rest of the run, and the file
// keeps the secrets, as where no service runs. A secret in the file is always the newer copy
// (every write the service takes removes the file's), so a read prefers it and moves it into
// the service once one answers.
class ProtectedCredentialStore final : public CredentialStore {
public:
    static constexpr const char* fileName = "credentials";
    static constexpr std::chrono::milliseconds defaultAnswerLimit{5000};
    // Gives the Secret Service's store, or nothing when none answers; run once, at the first
    // read, write, removal, `readAhead` or `usesSecretService`, and waited for `answerLimit`.
    struct ConnectWhenNeeded {
        std::function<std::unique_ptr<CredentialStore>()> connect;
        std::chrono::milliseconds answerLimit = defaultAnswerLimit;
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
    // Connects, if that has not happened, and reads `keys` with the connection, waiting for the
    // service no longer than its answer limit and not at all once `stop` is requested.
    void readAhead(const std::vector<std::string>& keys, std::stop_token stop) override;

    bool usesSecretService();

private:
    struct ServiceAnswer;
    using Values = std::map<std::string, std::optional<std::string>>;

    // The Secret Service's store, connecting at the first call and reading `keys` with it; null
    // when none answered in time. Under m_mutex.
    CredentialStore* primary(const std::vector<std::string>& keys = {}, std::stop_token stop = {});
    std::optional<std::string> readHeld(const std::string& key); // under m_mutex

    ConnectWhenNeeded m_service; // its `connect` emptied once it has run
    std::unique_ptr<CredentialStore> m_primary;
    FileCredentialStore m_file;
    std::mutex m_mutex;
    std::map<std::string, std::optional<std::string>> m_cache;
    // What the service answered with its connection, for the reads that asked for it.
    Values m_readAhead;
};

} // namespace qb
