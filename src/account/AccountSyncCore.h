#pragma once

// The shared state of AccountSync and the steps its operations are made of. Internal to the
// account client: work items on the queue hold it by shared ownership, the main-queue steps
// weakly, so nothing runs against a client that is gone.

#include "account/AccountStore.h"
#include "account/AccountSync.h"
#include "account/BackendJson.h"
#include "account/HttpResult.h"
#include "account/SyncError.h"

#include <atomic>
#include <stop_token>
#include <utility>

namespace qb {

// The stored session as it may be used with one backend: empty when it was issued by another.
struct Session {
    std::string accessToken;
    std::string refreshToken;
    std::string userId;

    bool isSignedIn() const { return !accessToken.empty() && !userId.empty(); }
};

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct AccountSync::Core {
    Core(const Content& content, AccountServices services);

    std::string builtInUrl;
    std::string builtInAnonKey;
    AccountStore store;
    AccountServices services;
    // Main thread only: a sign-in of this program has its browser step open.
    std::atomic<bool> signInOpen{false};

    BackendConfig resolvedConfig() const;
    bool hasBuiltInConfig() const;
    void saveOverrides(const std::optional<std::string>& urlOverride,
                       const std::optional<std::string>& keyOverride);
    AccountState makeState(const std::string& status,
                           std::optional<std::string> messageKey = std::nullopt,
                           std::optional<std::int64_t> messageCount = std::nullopt) const;
    // The state's fields but `isSignedIn`, which alone needs a secret.
    AccountState describe(const std::string& status, std::optional<std::string> messageKey,
                          std::optional<std::int64_t> messageCount) const;
    void clearSession();

    Session session(const BackendConfig& cfg);
    std::optional<SyncError> saveAuthSessionObject(const backendJson::Json& answer,
                                                   const BackendConfig& cfg);
    void storeSession(const std::string& accessToken, const std::string& refreshToken,
                      const std::string& userId, const std::string& display,
                      const BackendConfig& cfg);

    // One blocking exchange with the backend (work items only). Every status is a result;
    // `config` for an address that is unusable, `network` when no answer came.
    SyncResult<HttpResult>
    request(const std::string& method, const std::string& url, const std::string& anonKey,
            const std::optional<std::string>& bearer, const HeaderList& extraHeaders,
            const std::optional<backendJson::Json>& jsonBody, std::stop_token stop) const;

    // Renews the access token with the stored refresh token; nothing on success.
    std::optional<SyncError> refreshSession(const BackendConfig& cfg, std::stop_token stop);

    // Runs `task` on the main queue.
    void onMain(std::function<void()> task) const;

    // Sign-in steps.
    bool isProviderEnabled(const BackendConfig& cfg, const std::string& provider,
                           std::stop_token stop) const;
    std::optional<SyncError> acceptImplicitTokens(const BackendConfig& cfg,
                                                  const std::string& accessToken,
                                                  const std::string& refreshToken,
                                                  std::stop_token stop);
    std::optional<SyncError> exchangeCode(const BackendConfig& cfg, const std::string& code,
                                          std::stop_token stop);

    // One progress merge with the backend; the merged set of completed keys.
    SyncResult<CompletedKeys> syncOnce(const BackendConfig& cfg, const CompletedKeys& localDone,
                                       std::stop_token stop);
    // A merge, renewing the session once when it is refused.
    SyncResult<CompletedKeys> syncWithRenewal(const BackendConfig& cfg,
                                              const CompletedKeys& localDone, std::stop_token stop);
};

inline bool isSuccess(int code) {
    return code >= 200 && code <= 299;
}

} // namespace qb
