#pragma once

#include "core/content/J.h"

#include <string>

namespace qb {

// Values fixed when the program is built: the release repository and branch the update
// checker watches, the version name and source commit of this build, and the legal pages.
// No instances; every member may be read from any thread.
class AppConfig {
public:
    AppConfig() = delete;

    // From the build's property list ("UPDATE_REPO", "UPDATE_BRANCH",
    // "CFBundleShortVersionString", "GITCommit"); a missing or non-text value gives the
    // default ("quillbrook/quillbrook", "builds", "1.6", "dev").
    static std::string updateRepo();
    static std::string updateBranch();
    static std::string versionName();
    // Trimmed; "dev" when empty or an unexpanded build variable ("$(...").
    static std::string commit();

    // The same rules over a property list given by the caller.
    static std::string updateRepo(const J& properties);
    static std::string updateBranch(const J& properties);
    static std::string versionName(const J& properties);
    static std::string commit(const J& properties);

    // Absolute addresses on the maker's web site.
    static const std::string& privacyUrl();
    static const std::string& termsUrl();
    static const std::string& eulaUrl();
};

} // namespace qb
