#pragma once

#include "account/UpdateState.h"

#include <functional>
#include <memory>
#include <string>

namespace qb {

class HttpClient;
class MainQueue;
class UrlOpener;
class WorkQueue;

// Where the release host lives: its web pages, its API and its raw files, each an absolute
// address ending in "/".
struct ReleaseHost {
    std::string webBase = "https://github.com/";
    std::string apiBase = "https://api.github.com/";
    std::string rawBase = "https://raw.githubusercontent.com/";
};

struct UpdaterSettings {
    std::string repo;        // "owner/name"
    std::string branch;      // the release branch
    std::string commit;      // the source commit of this build, "dev" for development builds
    std::string versionName; // the version shown to the learner
    ReleaseHost host;

    // From this build's configuration.
    static UpdaterSettings fromBuild();
};

// Finds out whether the release host has a newer build than this one, and hands the newest
// package's address to the browser on request. Network work runs on a utility pool; every
// state reaches the callback on the main queue.
class Updater {
public:
    using Callback = std::function<void(UpdateState)>;

    Updater(UpdaterSettings settings, std::shared_ptr<HttpClient> http,
            std::shared_ptr<UrlOpener> browser, MainQueue& mainQueue);
    ~Updater();

    // Returns at once. A silent check (not `interactive`) never reports an error.
    void check(bool interactive, Callback cb);
    // Returns at once; always resolves the newest build afresh.
    void install(Callback cb);

    const UpdaterSettings& settings() const;

private:
    struct Core;
    std::shared_ptr<Core> m_core;
    std::unique_ptr<WorkQueue> m_pool;
};

} // namespace qb
