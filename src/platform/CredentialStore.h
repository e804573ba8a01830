#pragma once

#include <optional>
#include <string>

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
};

} // namespace qb
