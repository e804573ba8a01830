#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace qb {

class CredentialStore;
class KeyValueStore;

// The account's saved values: the session secrets in the protected credential store, the
// rest in the key-value store. A secret still found in the key-value store (as an older
// version kept it) is moved to the credential store and removed there the first time it is
// met. Safe from any thread; absent keys read as empty text.
class AccountStore {
public:
    AccountStore(std::shared_ptr<KeyValueStore> defaults,
                 std::shared_ptr<CredentialStore> credentials);

    static bool isProtected(std::string_view key);

    std::string text(std::string_view key) const;
    // The raw key-value entry (never a protected key): nothing when absent.
    std::optional<std::string> storedText(std::string_view key) const;
    void setText(std::string_view key, const std::string& value);
    void remove(std::string_view key);

    // Moves every secret left in the key-value store; done once at start.
    void moveLegacySecrets();
    // Reads the secrets ahead (a worker's call: the credential store's first answer may take
    // a while), waiting no longer once `stop` is requested.
    void readSecretsAhead(std::stop_token stop);

private:
    std::shared_ptr<KeyValueStore> m_defaults;
    std::shared_ptr<CredentialStore> m_credentials;
};

} // namespace qb
