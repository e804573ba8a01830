#pragma once

#include "platform/CredentialStore.h"

#include <memory>

namespace qb {

// Secrets in the desktop's Secret Service (GNOME Keyring, KWallet and others) through
// libsecret, in its default collection.
class SecretServiceCredentialStore final : public CredentialStore {
public:
    // Nothing when no Secret Service answers on the session bus.
    static std::unique_ptr<SecretServiceCredentialStore> connect();

    std::optional<std::string> read(const std::string& key) override;
    bool write(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;

private:
    SecretServiceCredentialStore() = default;
};

} // namespace qb
