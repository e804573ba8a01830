#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace qb {

// A store for secrets (session tokens and the like), kept apart from the key-value store.
// Safe from any thread. Values never reach a log or an error text.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // Nothing when the key is absent or cannot be read.
    virtual std::optional<std::string> read(const std::string& key) = 0;
    virtual bool write(const std::string& key, const std::string& value) = 0;
    // True when the key is gone afterwards (also when it was never there).
    virtual bool remove(const std::string& key) = 0;
    // Reads `keys` ahead, so that reading them later takes no round trip; blocks (a worker's
    // call) no longer than the store allows, and less once `stop` is requested. A store that
    // has everything at hand does nothing.
    virtual void readAhead(const std::vector<std::string>& keys, std::stop_token stop) {
        (void)keys;
        (void)stop;
    }
};

} // namespace qb
