#pragma once

#include <variant>

namespace qb {

// Why a backend operation failed.
enum class SyncError {
    // The backend address does not form a usable URL.
    config,
    // Sign-in failed or was refused.
    auth,
    // Declared for completeness; a disabled provider is reported through the state.
    providerDisabled,
    // The stored session is no longer accepted.
    unauthorized,
    // The transfer failed, timed out, or the answer was unusable.
    network,
};

// A value or the reason there is none.
template <typename T>
using SyncResult = std::variant<T, SyncError>;

} // namespace qb
