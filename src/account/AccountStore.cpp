/*
 * Routes each saved value by its key: the access token, refresh token and PKCE verifier go to the
 * credential store, everything else to the key-value store. Setting or removing a protected key
 * also drops its key-value entry, so an old copy cannot be taken for the secret later. Reading a
 * protected key through `text` doubles as the migration step, and `moveLegacySecrets` relies on
 * that.
 */
#include "account/AccountStore.h"

#include "account/AccountKeys.h"
#include "platform/CredentialStore.h"
#include "platform/KeyValueStore.h"

namespace qb {

AccountStore::AccountStore(std::shared_ptr<KeyValueStore> defaults,
                           std::shared_ptr<CredentialStore> credentials)
    : m_defaults(std::move(defaults)), m_credentials(std::move(credentials)) {
}

bool AccountStore::isProtected(std::string_view key) {
    return key == accountKeys::accessToken || key == accountKeys::refreshToken ||
           key == accountKeys::pkceVerifier;
}

std::string AccountStore::text(std::string_view key) const {
    if (!isProtected(key))
        return m_defaults->getText(key);
    std::string name(key);
    auto secret = m_credentials->read(name);
    auto legacy = m_defaults->textValue(key);
    if (legacy) {
        // Removed from the key-value store only once the credential store holds a value, so
        // nothing is lost when the move fails.
        if (secret || m_credentials->write(name, *legacy))
            m_defaults->remove(key);
    }
    // When both stores hold a value, the credential store's wins. A legacy value whose move failed
    // is still returned, and the next read tries the move again.
    return secret ? *secret : legacy.value_or(std::string());
}

std::optional<std::string> AccountStore::storedText(std::string_view key) const {
    if (isProtected(key))
        return std::nullopt;
    return m_defaults->textValue(key);
}

void AccountStore::setText(std::string_view key, const std::string& value) {
    if (!isProtected(key)) {
        m_defaults->setText(key, value);
        return;
    }
    m_credentials->write(std::string(key), value);
    m_defaults->remove(key);
}

void AccountStore::remove(std::string_view key) {
    if (isProtected(key))
        m_credentials->remove(std::string(key));
    m_defaults->remove(key);
}

void AccountStore::readSecretsAhead(std::stop_token stop) {
    m_credentials->readAhead(
        {accountKeys::accessToken, accountKeys::refreshToken, accountKeys::pkceVerifier}, stop);
}

void AccountStore::moveLegacySecrets() {
    for (const char* key :
         {accountKeys::accessToken, accountKeys::refreshToken, accountKeys::pkceVerifier}) {
        // `text` is called for its move alone; without a legacy entry the credential store is not
        // asked.
        if (m_defaults->textValue(key))
            text(key);
    }
}

} // namespace qb
