#include "platform/ProtectedCredentialStore.h"

#include "platform/ProblemReport.h"
#include "platform/SecretServiceCredentialStore.h"

namespace qb {

std::shared_ptr<ProtectedCredentialStore>
ProtectedCredentialStore::open(const std::filesystem::path& dataDir) {
    auto store = std::make_shared<ProtectedCredentialStore>(
        ConnectWhenNeeded{[]() -> std::unique_ptr<CredentialStore> {
            return SecretServiceCredentialStore::connect();
        }},
        dataDir / fileName);
    // A file the store will not use would otherwise only show as a sign-in that does not last.
    if (auto distrusted = store->m_file.distrust())
        reportProblem(*distrusted);
    return store;
}

ProtectedCredentialStore::ProtectedCredentialStore(std::unique_ptr<CredentialStore> primary,
                                                   std::filesystem::path file)
    : m_primary(std::move(primary)), m_file(std::move(file)) {
}

ProtectedCredentialStore::ProtectedCredentialStore(ConnectWhenNeeded service,
                                                   std::filesystem::path file)
    : m_service(std::move(service)), m_file(std::move(file)) {
}

CredentialStore* ProtectedCredentialStore::primary() {
    if (m_service.connect) {
        m_primary = m_service.connect();
        m_service.connect = nullptr;
    }
    return m_primary.get();
}

bool ProtectedCredentialStore::usesSecretService() {
    std::lock_guard lock(m_mutex);
    return primary() != nullptr;
}

std::optional<std::string> ProtectedCredentialStore::read(const std::string& key) {
    std::lock_guard lock(m_mutex);
    if (auto cached = m_cache.find(key); cached != m_cache.end())
        return cached->second;

    std::optional<std::string> value;
    if (CredentialStore* service = primary()) {
        value = service->read(key);
        // A secret written while no Secret Service answered moves into it once one does.
        if (!value && m_file.exists()) {
            value = m_file.read(key);
            if (value && service->write(key, *value))
                m_file.remove(key);
        }
    } else {
        value = m_file.read(key);
    }
    m_cache[key] = value;
    return value;
}

bool ProtectedCredentialStore::write(const std::string& key, const std::string& value) {
    std::lock_guard lock(m_mutex);
    bool stored = false;
    CredentialStore* service = primary();
    if (service && service->write(key, value)) {
        stored = true;
        if (m_file.exists())
            m_file.remove(key);
    } else {
        // A Secret Service that refuses (a locked keyring, a dismissed prompt) must not lose
        // the session: the owner-only file keeps it, and no older copy is left in the service.
        stored = m_file.write(key, value);
        if (stored && service)
            service->remove(key);
    }
    if (stored)
        m_cache[key] = value;
    else
        m_cache.erase(key);
    return stored;
}

bool ProtectedCredentialStore::remove(const std::string& key) {
    std::lock_guard lock(m_mutex);
    bool removed = true;
    if (CredentialStore* service = primary())
        removed = service->remove(key);
    if (m_file.exists())
        removed = m_file.remove(key) && removed;
    if (removed)
        m_cache[key] = std::nullopt;
    else
        m_cache.erase(key);
    return removed;
}

} // namespace qb
