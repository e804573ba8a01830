/*
 * Connects the account client's public calls to the shared `Core` and runs the session check and
 * sign-out on a queue with one worker. Work items hold the core and the callback, not the client
 * itself, and hand each result to the main queue through `onMain`. Simple queries go straight to
 * the core on the caller's thread. At start, `initialState` gives a quick answer and
 * `checkStoredSession` later replaces it with the full one.
 */
#include "account/AccountSync.h"

#include "account/AccountKeys.h"
#include "account/AccountSyncCore.h"
#include "platform/CurlHttpClient.h"
#include "platform/MainQueue.h"
#include "platform/ProtectedCredentialStore.h"
#include "platform/SecureRandom.h"
#include "platform/WorkQueue.h"
#include "platform/XdgUrlOpener.h"

namespace qb {

namespace keys = accountKeys;

AccountServices AccountServices::system(MainQueue& mainQueue,
                                        std::shared_ptr<KeyValueStore> defaults,
                                        const std::filesystem::path& dataFolder) {
    AccountServices services;
    // Kept as a plain pointer, so the main queue has to outlive the client and its work items.
    services.mainQueue = &mainQueue;
    services.defaults = std::move(defaults);
    services.credentials = ProtectedCredentialStore::open(dataFolder);
    services.http = std::make_shared<CurlHttpClient>();
    services.browser = std::make_shared<XdgUrlOpener>();
    services.environment = processEnvironment;
    services.random = secureRandomBytes;
    return services;
}

AccountSync::AccountSync(const Content& content, AccountServices services)
    : m_core(std::make_shared<Core>(content, std::move(services))),
      m_queue(std::make_unique<WorkQueue>(queueLabel, 1)) {
}

// The queue goes first: its running item is asked to stop and joined, so no work item
// outlives the client; callbacks already posted hold their own state.
AccountSync::~AccountSync() {
    m_queue.reset();
}

AccountState AccountSync::initialState() const {
    // Without a user id no session is stored (a fresh install, a learner who signed out).
    if (m_core->store.text(keys::userId).empty())
        return m_core->makeState("idle");
    return m_core->describe("checking", "account_checking", std::nullopt);
}

void AccountSync::checkStoredSession(StateCallback cb) {
    // Uses `describe` rather than `makeState`, so reporting a failure reads no secret; the state
    // then says not signed in, whatever is stored. `cb` is copied here because the work item below
    // moves it away.
    auto const onFailure = [core = m_core, cb](const std::string&) {
        core->onMain([cb, state = core->describe("idle", std::nullopt, std::nullopt)] {
            if (cb)
                cb(state);
        });
    };
    m_queue->post(onFailure, [core = m_core, cb = std::move(cb)](std::stop_token stop) {
        // Without a user id the account counts as signed out, so the possibly slow read is
        // skipped. The move below still runs, since a legacy secret can be left without one.
        if (!core->store.text(keys::userId).empty())
            core->store.readSecretsAhead(stop);
        core->store.moveLegacySecrets();
        // The state is built in the capture, on the worker, so the main thread does not wait for
        // the credential store.
        core->onMain([cb, state = core->makeState("idle")] {
            if (cb)
                cb(state);
        });
    });
}

AccountState AccountSync::makeState(const std::string& status,
                                    std::optional<std::string> messageKey,
                                    std::optional<std::int64_t> messageCount) const {
    return m_core->makeState(status, std::move(messageKey), messageCount);
}

BackendConfig AccountSync::resolvedConfig() const {
    return m_core->resolvedConfig();
}

bool AccountSync::hasBuiltInConfig() const {
    return m_core->hasBuiltInConfig();
}

void AccountSync::clearSession() {
    m_core->clearSession();
}

void AccountSync::signOut(StateCallback cb) {
    // Signing out ends the session here whatever the backend did.
    auto const onFailure = [core = m_core, cb](const std::string&) {
        core->clearSession();
        core->onMain([cb, state = core->makeState("idle")] {
            if (cb)
                cb(state);
        });
    };
    m_queue->post(onFailure, [core = m_core, cb = std::move(cb)](std::stop_token stop) {
        // The configuration and token are read before the session is cleared, as the logout
        // request needs both.
        BackendConfig cfg = core->resolvedConfig();
        // Only a session issued by this backend is sent to it.
        std::string accessToken = core->session(cfg).accessToken;
        // The answer is ignored, so a refused or failed logout still reaches the clearing below.
        // With a session issued by another backend the token is empty and nothing is sent.
        if (cfg.isComplete() && !accessToken.empty())
            core->request("POST", cfg.url + "/auth/v1/logout", cfg.anonKey, accessToken, {},
                          std::nullopt, stop);
        core->clearSession();
        AccountState state = core->makeState("idle");
        core->onMain([cb, state] {
            if (cb)
                cb(state);
        });
    });
}

} // namespace qb
