#pragma once

#include <string>

namespace qb {

// The backend address and public key every backend call uses; either may be empty.
struct BackendConfig {
    std::string url;
    std::string anonKey;

    bool isComplete() const { return !url.empty() && !anonKey.empty(); }
    bool operator==(const BackendConfig&) const = default;
};

} // namespace qb
