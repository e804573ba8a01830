#pragma once

#include "platform/KeyValueStore.h"

#include <functional>
#include <memory>
#include <mutex>

namespace qb {

// Forwards to another store and reports every write or removal that fails, so a change that
// could not be saved is never dropped silently. Safe from any thread, as the store is; the
// handler runs on the thread that wrote.
class WatchedKeyValueStore final : public KeyValueStore {
public:
    using FailureHandler = std::function<void()>;

    explicit WatchedKeyValueStore(std::shared_ptr<KeyValueStore> inner);

    // Replaces the handler; an empty one stops the reports. Once it returns, the old handler
    // is not running and will not run again.
    void setFailureHandler(FailureHandler handler);

    std::optional<StoredValue> value(std::string_view key) const override;
    bool has(std::string_view key) const override;
    bool hasAnyUnder(std::string_view prefix) const override;
    std::vector<std::optional<bool>>
    boolValues(std::span<const std::string_view> keys) const override;
    bool setValue(std::string_view key, StoredValue value) override;
    bool setValues(std::vector<std::pair<std::string, StoredValue>> values) override;
    bool remove(std::string_view key) override;
    std::uint64_t revision() const override;
    std::uint64_t revisionUnder(std::string_view prefix) const override;

private:
    bool report(bool succeeded);

    std::shared_ptr<KeyValueStore> m_inner;
    std::mutex m_handlerMutex;
    FailureHandler m_handler;
};

} // namespace qb
