#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qb {

// How the account looks to the screens; made afresh from the stores for every report.
struct AccountState {
    // "idle", "working", "syncing", "ok" or "error"; "checking" at start while the stored
    // session is being read.
    std::string status;
    std::string userDisplay;
    // Both an access token and a user id are stored.
    bool isSignedIn = false;
    bool hasBuiltInConfig = false;
    // The stored overrides as stored; the resolved values when none is stored.
    std::string customUrl;
    std::string customAnonKey;
    // Translation key of the message to show; its "%s" takes `messageCount`.
    std::optional<std::string> messageKey;
    std::optional<std::int64_t> messageCount;

    bool isChecking() const { return status == "checking"; }

    bool operator==(const AccountState&) const = default;
};

} // namespace qb
