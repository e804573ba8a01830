#include "platform/WatchedKeyValueStore.h"

namespace qb {

WatchedKeyValueStore::WatchedKeyValueStore(std::shared_ptr<KeyValueStore> inner)
    : m_inner(std::move(inner)) {
}

void WatchedKeyValueStore::setFailureHandler(FailureHandler handler) {
    std::lock_guard lock(m_handlerMutex);
    m_handler = std::move(handler);
}

std::optional<StoredValue> WatchedKeyValueStore::value(std::string_view key) const {
    return m_inner->value(key);
}

std::vector<std::optional<bool>>
WatchedKeyValueStore::boolValues(std::span<const std::string_view> keys) const {
    return m_inner->boolValues(keys);
}

bool WatchedKeyValueStore::has(std::string_view key) const {
    return m_inner->has(key);
}

bool WatchedKeyValueStore::hasAnyUnder(std::string_view prefix) const {
    return m_inner->hasAnyUnder(prefix);
}

bool WatchedKeyValueStore::setValue(std::string_view key, StoredValue value) {
    return report(m_inner->setValue(key, std::move(value)));
}

bool WatchedKeyValueStore::setValues(std::vector<std::pair<std::string, StoredValue>> values) {
    return report(m_inner->setValues(std::move(values)));
}

bool WatchedKeyValueStore::remove(std::string_view key) {
    return report(m_inner->remove(key));
}

std::uint64_t WatchedKeyValueStore::revision() const {
    return m_inner->revision();
}

std::uint64_t WatchedKeyValueStore::revisionUnder(std::string_view prefix) const {
    return m_inner->revisionUnder(prefix);
}

bool WatchedKeyValueStore::report(bool succeeded) {
    if (!succeeded) {
        std::lock_guard lock(m_handlerMutex);
        if (m_handler)
            m_handler();
    }
    return succeeded;
}

} // namespace qb
