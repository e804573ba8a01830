#include "account/Updater.h"

#include "account/ReleaseFeed.h"
#include "core/content/AppConfig.h"
#include "core/content/Trim.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "platform/Url.h"
#include "platform/UrlOpener.h"
#include "platform/Utf8Validation.h"
#include "platform/WorkQueue.h"

#include <nlohmann/json.hpp>

namespace qb {

namespace {

struct BuildInfo {
    std::string tip;    // the newest release commit
    std::string remote; // the source commit it was built from
};

UpdateState state(std::string status, std::string messageKey, bool canInstall = false,
                  std::optional<std::string> remote = std::nullopt) {
    return {std::move(status), std::move(remote), std::move(messageKey), std::nullopt, canInstall};
}

} // namespace

UpdaterSettings UpdaterSettings::fromBuild() {
    return {AppConfig::updateRepo(),
            AppConfig::updateBranch(),
            AppConfig::commit(),
            AppConfig::versionName(),
            {}};
}

struct Updater::Core {
    UpdaterSettings settings;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<UrlOpener> browser;
    MainQueue& mainQueue;

    // Always through the main queue, so states arrive in the order they were made.
    void emit(const Callback& cb, UpdateState value) const {
        mainQueue.post([cb, value = std::move(value)] {
            if (cb)
                cb(value);
        });
    }

    std::string feedUrl() const {
        return settings.host.webBase + settings.repo + "/commits/" + settings.branch + ".atom";
    }
    std::string latestCommitUrl() const {
        return settings.host.apiBase + "repos/" + settings.repo + "/commits/" + settings.branch;
    }
    std::string rawUrl(const std::string& tip, const std::string& file) const {
        return settings.host.rawBase + settings.repo + "/" + tip + "/" + file;
    }
    std::string branchPageUrl() const {
        return settings.host.webBase + settings.repo + "/tree/" + settings.branch;
    }

    // One GET; the body when the answer is 2xx and valid UTF-8.
    std::optional<std::string> get(const std::string& url, std::stop_token stop) const {
        if (!parseUrl(url))
            return std::nullopt;
        HttpRequest request;
        request.method = "GET";
        request.url = url;
        request.headers = {
            {"User-Agent", "Quillbrook-ios"}, {"Accept", "*/*"}, {"Cache-Control", "no-cache"}};
        request.followRedirects = true;
        auto outcome = http->perform(request, stop);
        auto* response = std::get_if<HttpResponse>(&outcome);
        if (!response || response->status < 200 || response->status > 299 ||
            !isValidUtf8(response->body))
            return std::nullopt;
        return std::move(response->body);
    }

    std::optional<BuildInfo> resolveBuildInfo(std::stop_token stop) const {
        std::optional<std::string> tip;
        std::optional<std::string> buildFrom;

        if (auto feed = get(feedUrl(), stop)) {
            tip = atomTip(*feed);
            buildFrom = buildFromId(*feed);
        }

        if (!tip || tip->size() <= 6) {
            if (auto body = get(latestCommitUrl(), stop)) {
                auto json = nlohmann::json::parse(*body, nullptr, false);
                if (json.is_object()) {
                    auto sha = json.find("sha");
                    if (sha != json.end() && sha->is_string() &&
                        sha->get<std::string>().size() >= 7)
                        tip = sha->get<std::string>();
                    auto commit = json.find("commit");
                    if (commit != json.end() && commit->is_object()) {
                        auto message = commit->find("message");
                        if (message != commit->end() && message->is_string()) {
                            if (auto id = buildFromId(message->get<std::string>()))
                                buildFrom = id;
                        }
                    }
                }
            }
        }

        // The tip becomes part of addresses: only a plain commit id is accepted.
        if (!tip || !isCommitId(*tip))
            return std::nullopt;

        if (auto version = get(rawUrl(*tip, "VERSION-ios"), stop)) {
            std::string id(trimWhitespace(*version));
            if (id.size() > 6)
                return BuildInfo{*tip, id};
        }
        if (buildFrom && buildFrom->size() > 6)
            return BuildInfo{*tip, *buildFrom};

        auto older = get(rawUrl(*tip, "VERSION"), stop);
        if (!older)
            return std::nullopt;
        std::string id(trimWhitespace(*older));
        if (id.size() < 7)
            return std::nullopt;
        return BuildInfo{*tip, id};
    }
};

Updater::Updater(UpdaterSettings settings, std::shared_ptr<HttpClient> http,
                 std::shared_ptr<UrlOpener> browser, MainQueue& mainQueue)
    : m_core(std::make_shared<Core>(
          Core{std::move(settings), std::move(http), std::move(browser), mainQueue})),
      m_pool(std::make_unique<WorkQueue>("quillbrook.utility", 2)) {
}

Updater::~Updater() = default;

const UpdaterSettings& Updater::settings() const {
    return m_core->settings;
}

void Updater::check(bool interactive, Callback cb) {
    if (m_core->settings.commit == "dev") {
        m_core->emit(cb, state("dev", "update_err_devbuild"));
        return;
    }
    if (interactive)
        m_core->emit(cb, state("checking", "update_checking"));

    // A check that fails in an unforeseen way still ends, so "checking" does not stay.
    auto const failed = [core = m_core, interactive, cb](const std::string&) {
        core->emit(cb, interactive ? state("error", "update_err_network")
                                   : UpdateState::idle(core->settings.versionName));
    };
    m_pool->post(failed, [core = m_core, cb, failed](std::stop_token stop) {
        auto info = core->resolveBuildInfo(stop);
        if (!info) {
            failed({});
            return;
        }
        if (sameCommit(info->remote, core->settings.commit))
            core->emit(cb, state("ok", "update_uptodate", false, info->remote));
        else
            core->emit(cb, state("available", "update_available", true, info->remote));
    });
}

void Updater::install(Callback cb) {
    m_core->emit(cb, state("downloading", "update_downloading"));

    auto const failed = [core = m_core, cb](const std::string&) {
        core->emit(cb, state("error", "update_err_download", true));
    };
    m_pool->post(failed, [core = m_core, cb, failed](std::stop_token stop) {
        auto info = core->resolveBuildInfo(stop);
        if (!info) {
            failed({});
            return;
        }
        std::string address = info->tip.empty() ? core->branchPageUrl()
                                                : core->rawUrl(info->tip, "quillbrook-ios.ipa");
        core->mainQueue.post([core, cb, address, tip = info->tip] {
            // Only a hand-off that really started counts as staged.
            bool opened = parseUrl(address) && core->browser && core->browser->open(address);
            if (opened)
                core->emit(cb, state("staged", "update_ios_sideload", true, tip));
            else
                core->emit(cb, state("error", "update_err_download", true));
        });
    });
}

} // namespace qb
