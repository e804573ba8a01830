#include "account/AccountSync.h"

#include "account/AccountKeys.h"
#include "account/AccountSyncCore.h"
#include "platform/CurlHttpClient.h"
#include "platform/MainQueue.h"
#include "platform/ProtectedCredentialStore.h"
#include "platform/SecureRandom.h"
#include "platform/WorkQueue.h"
#include "platform/XdgUrlOpener.h"

#include <atomic>
#include <memory>

namespace qb {

namespace keys = accountKeys;

AccountServices AccountServices::system(MainQueue& mainQueue,
                                        std::shared_ptr<KeyValueStore> defaults,
                                        const std::filesystem::path& dataFolder) {
    AccountServices services;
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
    // A sign-out still queued behind other work was dropped with the queue: the learner asked to
    // leave, so the session goes all the same (the backend is not told).
    if (m_core->signOutsQueued.load() > 0)
        m_core->clearSession();
}

AccountState AccountSync::initialState() const {
    // Without a user id no session is stored (a fresh install, a learner who signed out).
    if (m_core->store.text(keys::userId).empty())
        return m_core->makeState("idle");
    return m_core->describe("checking", "account_checking", std::nullopt);
}

void AccountSync::checkStoredSession(StateCallback cb) {
    auto const onFailure = [core = m_core, cb](const std::string&) {
        core->onMain([cb, state = core->describe("idle", std::nullopt, std::nullopt)] {
            if (cb)
                cb(state);
        });
    };
    m_queue->post(onFailure, [core = m_core, cb = std::move(cb)](std::stop_token stop) {
        if (!core->store.text(keys::userId).empty())
            core->store.readSecretsAhead(stop);
        core->store.moveLegacySecrets();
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
    m_core->signOutsQueued.fetch_add(1);
    // The session ends here first, whatever the backend does after: a learner who asked to leave
    // is signed out at once, even when the backend never answers the logout.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    auto endHere = [core = m_core, cb = std::move(cb), ended] {
        if (ended->exchange(true))
            return;
        core->clearSession();
        core->signOutsQueued.fetch_sub(1);
        core->onMain([cb, state = core->makeState("idle")] {
            if (cb)
                cb(state);
        });
    };
    m_queue->post([endHere](const std::string&) { endHere(); },
                  [core = m_core, endHere](std::stop_token stop) {
                      BackendConfig cfg = core->resolvedConfig();
                      // Only a session issued by this backend is sent to it.
                      std::string accessToken = core->session(cfg).accessToken;
                      endHere();
                      // Then the backend is told; its answer, or none, changes nothing here.
                      if (cfg.isComplete() && !accessToken.empty())
                          core->request("POST", cfg.url + "/auth/v1/logout", cfg.anonKey,
                                        accessToken, {}, std::nullopt, stop);
                  });
}

} // namespace qb
