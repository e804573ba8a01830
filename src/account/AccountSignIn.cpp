#include "account/AccountKeys.h"
#include "account/AccountSyncCore.h"
#include "account/AuthCallback.h"
#include "account/BackendAddress.h"
#include "platform/PercentEncoding.h"
#include "platform/UrlOpener.h"
#include "platform/WorkQueue.h"

namespace qb {

namespace keys = accountKeys;
using backendJson::Json;

namespace {

using ResultCallback = AccountSync::ResultCallback;

void report(const AccountSync::Core& core, const ResultCallback& cb, AccountState state,
            std::optional<AccountSync::CompletedKeys> keys = std::nullopt) {
    core.onMain([cb, state = std::move(state), keys = std::move(keys)] {
        if (cb)
            cb(state, keys);
    });
}

std::string authorizeAddress(const BackendConfig& cfg, const std::string& provider,
                             const std::string& challenge) {
    std::vector<std::pair<std::string, std::string>> query = {
        {"provider", provider},
        {"redirect_to", authCallbackUrl},
        {"code_challenge", challenge},
        {"code_challenge_method", "s256"},
    };
    if (provider == "google")
        query.emplace_back("prompt", "select_account");
    std::string address = cfg.url + "/auth/v1/authorize?";
    for (size_t i = 0; i < query.size(); ++i)
        address +=
            (i ? "&" : "") + percentEncode(query[i].first) + "=" + percentEncode(query[i].second);
    return address;
}

} // namespace

bool AccountSync::Core::isProviderEnabled(const BackendConfig& cfg, const std::string& provider,
                                          std::stop_token stop) const {
    auto outcome = request("GET", cfg.url + "/auth/v1/settings", cfg.anonKey, std::nullopt, {},
                           std::nullopt, stop);
    auto* result = std::get_if<HttpResult>(&outcome);
    if (!result || !isSuccess(result->code))
        return true;
    auto answer = backendJson::parse(result->body);
    if (!answer || !answer->is_object())
        return true;
    auto external = answer->find("external");
    if (external == answer->end() || !external->is_object())
        return true;
    auto entry = external->find(provider);
    if (entry == external->end() || !entry->is_boolean())
        return true;
    return entry->get<bool>();
}

std::optional<SyncError> AccountSync::Core::acceptImplicitTokens(const BackendConfig& cfg,
                                                                 const std::string& accessToken,
                                                                 const std::string& refreshToken,
                                                                 std::stop_token stop) {
    auto outcome =
        request("GET", cfg.url + "/auth/v1/user", cfg.anonKey, accessToken, {}, std::nullopt, stop);
    if (auto* error = std::get_if<SyncError>(&outcome))
        return *error;
    const auto& result = std::get<HttpResult>(outcome);
    if (!isSuccess(result.code))
        return SyncError::auth;
    auto user = backendJson::parse(result.body);
    if (!user || !user->is_object())
        return SyncError::auth;
    std::string id = backendJson::text(*user, "id").value_or(std::string());
    if (id.empty())
        return SyncError::auth;
    storeSession(accessToken, refreshToken, id,
                 backendJson::extractDisplayName(*user, AccountSync::fallbackProviderLabel), cfg);
    return std::nullopt;
}

std::optional<SyncError> AccountSync::Core::exchangeCode(const BackendConfig& cfg,
                                                         const std::string& code,
                                                         std::stop_token stop) {
    std::string verifier = store.text(keys::pkceVerifier);
    store.remove(keys::pkceVerifier);
    if (verifier.empty())
        return SyncError::auth;

    auto outcome =
        request("POST", cfg.url + "/auth/v1/token?grant_type=pkce", cfg.anonKey, std::nullopt, {},
                Json{{"auth_code", code}, {"code_verifier", verifier}}, stop);
    if (auto* error = std::get_if<SyncError>(&outcome))
        return *error;
    const auto& result = std::get<HttpResult>(outcome);
    if (isSuccess(result.code)) {
        auto answer = backendJson::parse(result.body);
        if (!answer || !answer->is_object())
            return SyncError::network;
        return saveAuthSessionObject(*answer, cfg);
    }
    if (result.code >= 400 && result.code <= 422)
        return SyncError::auth;
    return SyncError::network;
}

void AccountSync::signInWithOAuth(const std::string& provider, const std::string& urlOverride,
                                  const std::string& keyOverride, CompletedKeys,
                                  ResultCallback cb) {
    // The callback comes back through handleAuthCallback, which the caller gives the completed
    // keys of that moment.
    std::string chosen = provider == "google" ? "google" : "apple";
    std::weak_ptr<Core> weakCore = m_core;
    auto const onFailure = [core = m_core, cb](const std::string&) {
        report(*core, cb, core->makeState("error", "account_err_network"));
    };
    m_queue->post(onFailure, [core = m_core, weakCore, chosen, urlOverride, keyOverride,
                              cb](std::stop_token stop) {
        core->saveOverrides(urlOverride, keyOverride);
        BackendConfig cfg = core->resolvedConfig();
        if (!cfg.isComplete()) {
            report(*core, cb, core->makeState("error", "account_err_config"));
            return;
        }
        // An address that is there but plain http to another machine is refused as such,
        // before anything is sent: nothing is missing, the address has to change.
        if (originOf(cfg.url) && !isPermittedBackendUrl(cfg.url)) {
            report(*core, cb, core->makeState("error", "account_err_https"));
            return;
        }
        report(*core, cb, core->makeState("working", "account_working"));

        if (!core->isProviderEnabled(cfg, chosen, stop)) {
            report(*core, cb,
                   core->makeState("error", chosen == "google" ? "account_err_provider_google"
                                                               : "account_err_provider_apple"));
            return;
        }

        // Without secure random bytes there is no safe verifier, and no sign-in.
        auto verifier = generateCodeVerifier(core->services.random);
        if (!verifier) {
            report(*core, cb, core->makeState("error", "account_err_network"));
            return;
        }
        core->store.setText(keys::pkceVerifier, *verifier);

        std::string address = authorizeAddress(cfg, chosen, codeChallenge(*verifier));
        if (!originOf(address) || !isPermittedBackendUrl(address)) {
            report(*core, cb, core->makeState("error", "account_err_config"));
            return;
        }

        core->onMain([weakCore, address, cb] {
            auto owner = weakCore.lock();
            if (!owner)
                return;
            // A new sign-in replaces one still open.
            owner->signInOpen = true;
            if (!owner->services.browser || !owner->services.browser->open(address)) {
                owner->signInOpen = false;
                owner->store.remove(keys::pkceVerifier);
                if (cb)
                    cb(owner->makeState("error", "account_err_browser"), std::nullopt);
            }
        });
    });
}

void AccountSync::cancelAuth(StateCallback cb) {
    std::weak_ptr<Core> weakCore = m_core;
    m_core->onMain([weakCore, cb] {
        auto core = weakCore.lock();
        if (!core)
            return;
        core->signInOpen = false;
        core->store.remove(keys::pkceVerifier);
        if (cb)
            cb(core->makeState("idle"));
    });
}

void AccountSync::handleAuthCallback(const std::string& url, CompletedKeys localDone,
                                     ResultCallback cb) {
    // Only our own callback address, and only for a sign-in this program started: a crafted
    // link must not sign the learner into somebody else's account.
    if (!isAuthCallbackUrl(url))
        return;
    bool signInWasOpen = m_core->signInOpen.exchange(false);

    auto const onFailure = [core = m_core, cb](const std::string&) {
        report(*core, cb, core->makeState("error", "account_err_network"));
    };
    m_queue->post(onFailure, [core = m_core, url, localDone = std::move(localDone), cb,
                              signInWasOpen](std::stop_token stop) {
        if (!signInWasOpen && core->store.text(keys::pkceVerifier).empty())
            return;

        BackendConfig cfg = core->resolvedConfig();
        if (!cfg.isComplete()) {
            report(*core, cb, core->makeState("error", "account_err_config"));
            return;
        }
        auto params = extractAuthParams(url);
        if (params.count("error")) {
            core->store.remove(keys::pkceVerifier);
            report(*core, cb, core->makeState("error", "account_err_auth"));
            return;
        }
        report(*core, cb, core->makeState("syncing", "account_syncing"));

        std::optional<SyncError> failure;
        if (auto code = params.find("code"); code != params.end() && !code->second.empty()) {
            failure = core->exchangeCode(cfg, code->second, stop);
        } else if (auto token = params.find("access_token");
                   token != params.end() && !token->second.empty()) {
            core->store.remove(keys::pkceVerifier);
            auto refresh = params.find("refresh_token");
            failure = core->acceptImplicitTokens(
                cfg, token->second, refresh == params.end() ? std::string() : refresh->second,
                stop);
        } else {
            core->store.remove(keys::pkceVerifier);
            failure = SyncError::auth;
        }

        if (!failure) {
            auto synced = core->syncWithRenewal(cfg, localDone, stop);
            if (auto* merged = std::get_if<CompletedKeys>(&synced)) {
                report(*core, cb,
                       core->makeState("ok", "account_synced",
                                       static_cast<std::int64_t>(merged->size())),
                       *merged);
                return;
            }
            // The session stays stored; a later sync retries.
            failure = SyncError::network;
        }
        report(*core, cb,
               core->makeState("error", failure == SyncError::auth ? "account_err_auth"
                                                                   : "account_err_network"));
    });
}

} // namespace qb
