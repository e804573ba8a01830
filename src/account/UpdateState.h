#pragma once

#include <optional>
#include <string>

namespace qb {

// What the update checker reports to the screens.
struct UpdateState {
    // "idle", "dev", "checking", "ok", "available", "downloading", "staged" or "error".
    std::string status;
    // The commit id the state is about.
    std::optional<std::string> remote;
    // Translation key of the line shown, and the text that fills its "%s".
    std::string messageKey;
    std::optional<std::string> messageArg;
    bool canInstall = false;

    bool operator==(const UpdateState&) const = default;

    // Where every process starts, and what a silent check that failed reports.
    static UpdateState idle(const std::string& versionName) {
        return {"idle", std::nullopt, "update_current", versionName, false};
    }
};

} // namespace qb
