#include "account/AccountKeys.h"
#include "account/AccountSyncCore.h"
#include "account/BackendAddress.h"
#include "core/content/Trim.h"
#include "platform/PercentEncoding.h"
#include "platform/WorkQueue.h"

namespace qb {

namespace keys = accountKeys;
using backendJson::Json;

SyncResult<AccountSync::CompletedKeys> AccountSync::Core::syncOnce(const BackendConfig& cfg,
                                                                   const CompletedKeys& localDone,
                                                                   std::stop_token stop) {
    Session current = session(cfg);
    if (!current.isSignedIn())
        return SyncError::unauthorized;

    auto merge =
        request("POST", cfg.url + "/rest/v1/rpc/sync_progress", cfg.anonKey, current.accessToken,
                {}, Json{{"client_done", backendJson::array(localDone)}}, stop);
    if (auto* error = std::get_if<SyncError>(&merge))
        return *error;
    const auto& merged = std::get<HttpResult>(merge);
    if (merged.code == 401)
        return SyncError::unauthorized;
    if (isSuccess(merged.code)) {
        // Only a list of keys is an answer; anything else must not pass for a finished sync.
        auto answer = backendJson::parse(merged.body);
        auto keys = answer ? backendJson::trimmedTexts(*answer) : std::nullopt;
        if (!keys)
            return SyncError::network;
        return *keys;
    }
    if (merged.code != 404)
        return SyncError::network;

    // No merge procedure on this backend: read the table, unite, write back.
    auto read = request("GET",
                        cfg.url + "/rest/v1/user_progress?user_id=eq." +
                            percentEncode(current.userId) + "&select=done",
                        cfg.anonKey, current.accessToken, {}, std::nullopt, stop);
    if (auto* error = std::get_if<SyncError>(&read))
        return *error;
    const auto& rows = std::get<HttpResult>(read);
    if (rows.code == 401)
        return SyncError::unauthorized;
    if (!isSuccess(rows.code))
        return SyncError::network;

    // A read that cannot be understood is never followed by the write, which would replace
    // the cloud's keys with this device's alone.
    auto table = backendJson::parse(rows.body);
    if (!table || !table->is_array())
        return SyncError::network;
    CompletedKeys remote;
    if (!table->empty()) {
        const Json& first = table->front();
        if (!first.is_object())
            return SyncError::network;
        auto done = first.find("done");
        if (done != first.end() && !done->is_null()) {
            auto texts = backendJson::trimmedTexts(*done);
            if (!texts)
                return SyncError::network;
            remote = std::move(*texts);
        }
    }

    CompletedKeys united = localDone;
    united.insert(remote.begin(), remote.end());
    auto write =
        request("POST", cfg.url + "/rest/v1/user_progress?on_conflict=user_id", cfg.anonKey,
                current.accessToken, {{"Prefer", "resolution=merge-duplicates,return=minimal"}},
                Json{{"user_id", current.userId}, {"done", backendJson::array(united)}}, stop);
    if (auto* error = std::get_if<SyncError>(&write))
        return *error;
    const auto& written = std::get<HttpResult>(write);
    if (written.code == 401)
        return SyncError::unauthorized;
    if (!isSuccess(written.code))
        return SyncError::network;
    return united;
}

SyncResult<AccountSync::CompletedKeys>
AccountSync::Core::syncWithRenewal(const BackendConfig& cfg, const CompletedKeys& localDone,
                                   std::stop_token stop) {
    auto result = syncOnce(cfg, localDone, stop);
    if (auto* error = std::get_if<SyncError>(&result); error && *error == SyncError::unauthorized) {
        if (auto refreshFailure = refreshSession(cfg, stop))
            return *refreshFailure;
        result = syncOnce(cfg, localDone, stop);
    }
    return result;
}

void AccountSync::sync(CompletedKeys localDone, bool interactive, ResultCallback cb) {
    auto const onFailure = [core = m_core, interactive, cb](const std::string&) {
        if (!interactive)
            return;
        core->onMain([cb, state = core->makeState("error", "account_err_network")] {
            if (cb)
                cb(state, std::nullopt);
        });
    };
    m_queue->post(onFailure, [core = m_core, localDone = std::move(localDone), interactive,
                              cb](std::stop_token stop) {
        auto report = [&](AccountState state, std::optional<CompletedKeys> keys = std::nullopt) {
            core->onMain([cb, state = std::move(state), keys = std::move(keys)] {
                if (cb)
                    cb(state, keys);
            });
        };
        if (core->store.text(keys::accessToken).empty() || core->store.text(keys::userId).empty()) {
            if (interactive)
                report(core->makeState("error", "account_err_auth"));
            return;
        }
        BackendConfig cfg = core->resolvedConfig();
        if (!cfg.isComplete()) {
            if (interactive)
                report(core->makeState("error", "account_err_config"));
            return;
        }
        // An address no request can use is the address's fault, not the sign-in's: the
        // stored session stays, and an asked sync ends as a request that could not be made,
        // or, for plain http to another machine, with what the address lacks.
        if (!isPermittedBackendUrl(cfg.url) || !originOf(cfg.url)) {
            if (interactive) {
                if (originOf(cfg.url)) {
                    report(core->makeState("error", "account_err_https"));
                    return;
                }
                report(core->makeState("syncing", "account_syncing"));
                report(core->makeState("error", "account_err_network"));
            }
            return;
        }
        // A session issued by another backend is not offered to this one.
        if (!core->session(cfg).isSignedIn()) {
            if (interactive)
                report(core->makeState("error", "account_err_auth"));
            return;
        }
        if (interactive)
            report(core->makeState("syncing", "account_syncing"));

        auto result = core->syncWithRenewal(cfg, localDone, stop);
        if (auto* merged = std::get_if<CompletedKeys>(&result)) {
            report(
                core->makeState("ok", "account_synced", static_cast<std::int64_t>(merged->size())),
                *merged);
            return;
        }
        if (std::get<SyncError>(result) == SyncError::unauthorized) {
            core->clearSession();
            report(core->makeState("error", "account_err_auth"));
        } else if (interactive) {
            report(core->makeState("error", "account_err_network"));
        }
    });
}

void AccountSync::fetchSchoolProfileIfSignedIn(ProfileCallback cb) {
    auto const onFailure = [core = m_core, cb](const std::string&) {
        core->onMain([cb] {
            if (cb)
                cb(SchoolProfileFetch{});
        });
    };
    m_queue->post(onFailure, [core = m_core, cb](std::stop_token stop) {
        using Outcome = SchoolProfileFetch::Outcome;
        auto answer = [&](SchoolProfileFetch fetch) {
            core->onMain([cb, fetch = std::move(fetch)] {
                if (cb)
                    cb(fetch);
            });
        };
        const SchoolProfileFetch failed{Outcome::failed, std::nullopt, std::nullopt};

        BackendConfig cfg = core->resolvedConfig();
        Session current = core->session(cfg);
        if (!cfg.isComplete() || !current.isSignedIn()) {
            answer(failed);
            return;
        }
        std::string url = cfg.url + "/rest/v1/rpc/get_school_profile";
        auto outcome =
            core->request("POST", url, cfg.anonKey, current.accessToken, {}, Json::object(), stop);
        if (auto* result = std::get_if<HttpResult>(&outcome); result && result->code == 401) {
            if (core->refreshSession(cfg, stop)) {
                answer(failed);
                return;
            }
            std::string renewed = core->session(cfg).accessToken;
            if (renewed.empty()) {
                answer(failed);
                return;
            }
            outcome = core->request("POST", url, cfg.anonKey, renewed, {}, Json::object(), stop);
        }
        auto* result = std::get_if<HttpResult>(&outcome);
        if (!result || !isSuccess(result->code)) {
            answer(failed);
            return;
        }
        auto rows = backendJson::parse(result->body);
        if (!rows || !rows->is_array()) {
            answer(failed);
            return;
        }
        // The server answering with no row, or a row without a school type, holds no profile.
        if (rows->empty()) {
            answer({Outcome::noProfile, std::nullopt, std::nullopt});
            return;
        }
        const Json& first = rows->front();
        if (!first.is_object()) {
            answer(failed);
            return;
        }
        std::string schoolType(
            trimWhitespace(backendJson::text(first, "school_type").value_or(std::string())));
        if (schoolType.empty()) {
            answer({Outcome::noProfile, std::nullopt, std::nullopt});
            return;
        }
        std::set<std::string> subjects;
        if (auto found = first.find("custom_subjects"); found != first.end()) {
            if (auto texts = backendJson::trimmedTexts(*found))
                subjects = std::move(*texts);
        }
        answer({Outcome::found, schoolType, subjects});
    });
}

void AccountSync::saveSchoolProfileIfSignedIn(const std::string& schoolType,
                                              const std::set<std::string>& customSubjects) {
    m_queue->post([core = m_core, schoolType, customSubjects](std::stop_token stop) {
        BackendConfig cfg = core->resolvedConfig();
        Session current = core->session(cfg);
        if (!cfg.isComplete() || !current.isSignedIn())
            return;
        std::string url = cfg.url + "/rest/v1/rpc/set_school_profile";
        Json body{{"p_school_type", schoolType},
                  {"p_custom_subjects", backendJson::array(customSubjects)}};
        auto outcome = core->request("POST", url, cfg.anonKey, current.accessToken, {}, body, stop);
        auto* result = std::get_if<HttpResult>(&outcome);
        if (!result || result->code != 401 || core->refreshSession(cfg, stop))
            return;
        std::string renewed = core->session(cfg).accessToken;
        if (!renewed.empty())
            core->request("POST", url, cfg.anonKey, renewed, {}, body, stop);
    });
}

} // namespace qb
