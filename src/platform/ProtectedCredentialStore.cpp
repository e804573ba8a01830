#include "platform/ProtectedCredentialStore.h"

#include "platform/ProblemReport.h"
#include "platform/SecretServiceCredentialStore.h"

#include <condition_variable>
#include <system_error>
#include <thread>
#include <utility>

namespace qb {

// What the thread that asks the Secret Service hands back. Shared with that thread, so that an
// answer coming after the wait was given up lands here and goes with the last owner.
struct ProtectedCredentialStore::ServiceAnswer {
    std::mutex mutex;
    std::condition_variable_any answered;
    bool done = false;
    std::unique_ptr<CredentialStore> service;
    Values values;
};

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

CredentialStore* ProtectedCredentialStore::primary(const std::vector<std::string>& keys,
                                                   std::stop_token stop) {
    if (!m_service.connect)
        return m_primary.get();
    auto connect = std::exchange(m_service.connect, nullptr);
    auto answer = std::make_shared<ServiceAnswer>();
    try {
        // Detached: a service that never answers keeps this thread, never the caller.
        std::thread([answer, connect = std::move(connect), keys] {
            std::unique_ptr<CredentialStore> service = connect();
            Values values;
            if (service) {
                for (const std::string& key : keys)
                    values[key] = service->read(key);
            }
            std::lock_guard lock(answer->mutex);
            answer->service = std::move(service);
            answer->values = std::move(values);
            answer->done = true;
            answer->answered.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return nullptr; // no thread to ask it on: the file alone
    }
    std::unique_lock lock(answer->mutex);
    if (!answer->answered.wait_for(lock, stop, m_service.answerLimit,
                                   [&answer] { return answer->done; }))
        return nullptr;
    m_primary = std::move(answer->service);
    m_readAhead = std::move(answer->values);
    return m_primary.get();
}

bool ProtectedCredentialStore::usesSecretService() {
    std::lock_guard lock(m_mutex);
    return primary() != nullptr;
}

void ProtectedCredentialStore::readAhead(const std::vector<std::string>& keys,
                                         std::stop_token stop) {
    std::lock_guard lock(m_mutex);
    primary(keys, stop);
    for (const std::string& key : keys)
        readHeld(key);
}

std::optional<std::string> ProtectedCredentialStore::read(const std::string& key) {
    std::lock_guard lock(m_mutex);
    return readHeld(key);
}

std::optional<std::string> ProtectedCredentialStore::readHeld(const std::string& key) {
    if (auto cached = m_cache.find(key); cached != m_cache.end())
        return cached->second;

    CredentialStore* service = primary({key});
    // The file holds a secret only while the service did not take it (none answered, or it
    // refused): that copy is the newer one, and moves into the service once it answers.
    std::optional<std::string> value = m_file.exists() ? m_file.read(key) : std::nullopt;
    if (value) {
        if (service && service->write(key, *value))
            m_file.remove(key);
    } else if (service) {
        auto early = m_readAhead.extract(key);
        value = early ? std::move(early.mapped()) : service->read(key);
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
    m_readAhead.erase(key);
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
    m_readAhead.erase(key);
    if (removed)
        m_cache[key] = std::nullopt;
    else
        m_cache.erase(key);
    return removed;
}

} // namespace qb
