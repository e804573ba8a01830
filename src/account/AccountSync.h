#pragma once

#include "account/AccountState.h"
#include "account/BackendConfig.h"
#include "account/Pkce.h"
#include "account/QuillAiReply.h"
#include "account/SchoolProfileFetch.h"
#include "core/content/UiLang.h"
#include "core/stores/LeaderboardEntry.h"
#include "core/stores/QuillAiContext.h"
#include "core/stores/QuillAiMessage.h"
#include "platform/DataFolder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qb {

class Content;
class CredentialStore;
class HttpClient;
class KeyValueStore;
class MainQueue;
class UrlOpener;
class WorkQueue;

// What the account client works with. Tests put fakes in place of the browser and the
// random source; the program uses `system`.
struct AccountServices {
    MainQueue* mainQueue = nullptr;
    std::shared_ptr<KeyValueStore> defaults;
    std::shared_ptr<CredentialStore> credentials;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<UrlOpener> browser;
    EnvironmentLookup environment = processEnvironment;
    RandomSource random;

    // libcurl, xdg-open, the Secret Service (or the owner-only file in `dataFolder`) and the
    // operating system's secure random source.
    static AccountServices system(MainQueue& mainQueue, std::shared_ptr<KeyValueStore> defaults,
                                  const std::filesystem::path& dataFolder);
};

// The client of the hosted backend: sign-in with OAuth and PKCE, the stored session and its
// renewal, progress sync, the school profile, the leaderboard and the study assistant.
//
// Every backend operation runs as one work item on a serial queue ("quillbrook.accountSync"),
// so they never overlap and run in the order queued; each result reaches its callback on the
// main queue. The operations themselves are called on the main thread and return at once.
class AccountSync {
public:
    using CompletedKeys = std::set<std::string>;
    using ResultCallback = std::function<void(AccountState, std::optional<CompletedKeys>)>;
    using StateCallback = std::function<void(AccountState)>;
    using ProfileCallback = std::function<void(SchoolProfileFetch)>;
    using LeaderboardCallback =
        std::function<void(std::optional<std::vector<LeaderboardEntry>>, bool isLive)>;
    using AssistantCallback = std::function<void(QuillAiReply)>;

    static constexpr const char* queueLabel = "quillbrook.accountSync";
    static constexpr const char* fallbackProviderLabel = "Quillbrook";

    AccountSync(const Content& content, AccountServices services);
    ~AccountSync();

    AccountSync(const AccountSync&) = delete;
    AccountSync& operator=(const AccountSync&) = delete;

    // The account as stored, made on any thread without reading a secret, so that the first
    // screen waits for no keyring: "idle" when no session is stored; "checking" (not signed in,
    // with the message "account_checking") when one may be, until `checkStoredSession` tells.
    AccountState initialState() const;
    // Reads the stored session on the queue, moving any secret an older version left in the
    // key-value store, and reports the account as stored (status "idle") on the main queue. A
    // credential store slow to answer (a locked keyring, a hung session bus) holds the queue a
    // few seconds at most, and the operations queued behind the check; never the window.
    void checkStoredSession(StateCallback cb);
    // Any thread; read the stores only.
    AccountState makeState(const std::string& status,
                           std::optional<std::string> messageKey = std::nullopt,
                           std::optional<std::int64_t> messageCount = std::nullopt) const;
    BackendConfig resolvedConfig() const;
    bool hasBuiltInConfig() const;
    void clearSession();

    // Sign-in. `provider` "google" stays Google, anything else is Apple; the overrides are
    // the settings' address and key texts; `localDone` the locally completed progress keys.
    void signInWithOAuth(const std::string& provider, const std::string& urlOverride,
                         const std::string& keyOverride, CompletedKeys localDone,
                         ResultCallback cb);
    void cancelAuth(StateCallback cb);
    // Completes a sign-in from "quillbrook://auth-callback..."; any other URL, and a callback
    // while no sign-in of this program is pending, is ignored.
    void handleAuthCallback(const std::string& url, CompletedKeys localDone, ResultCallback cb);
    void signOut(StateCallback cb);

    // Progress and school profile.
    void sync(CompletedKeys localDone, bool interactive, ResultCallback cb);
    void fetchSchoolProfileIfSignedIn(ProfileCallback cb);
    void saveSchoolProfileIfSignedIn(const std::string& schoolType,
                                     const std::set<std::string>& customSubjects);

    void syncLeaderboard(const std::string& displayName, std::int64_t exercisesDone,
                         std::int64_t streak, std::int64_t bestStreak, LeaderboardCallback cb);

    void askQuillAi(std::vector<QuillAiMessage> messages, std::optional<QuillAiContext> context,
                    UiLang lang, AssistantCallback cb);

    struct Core;

private:
    std::shared_ptr<Core> m_core;
    std::unique_ptr<WorkQueue> m_queue;
};

} // namespace qb
