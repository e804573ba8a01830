#include "platform/KeyValueStore.h"

namespace qb {

namespace {

template <typename T>
std::optional<T> valueOfKind(const KeyValueStore& store, std::string_view key) {
    auto stored = store.value(key);
    if (!stored)
        return std::nullopt;
    if (auto* typed = std::get_if<T>(&*stored))
        return std::move(*typed);
    return std::nullopt;
}

} // namespace

bool KeyValueStore::setValues(std::vector<std::pair<std::string, StoredValue>> values) {
    bool stored = true;
    for (auto& [key, value] : values)
        stored = setValue(key, std::move(value)) && stored;
    return stored;
}

std::vector<std::optional<bool>>
KeyValueStore::boolValues(std::span<const std::string_view> keys) const {
    std::vector<std::optional<bool>> flags;
    flags.reserve(keys.size());
    for (const std::string_view key : keys)
        flags.push_back(boolValue(key));
    return flags;
}

std::optional<bool> KeyValueStore::boolValue(std::string_view key) const {
    return valueOfKind<bool>(*this, key);
}

std::optional<std::int64_t> KeyValueStore::intValue(std::string_view key) const {
    return valueOfKind<std::int64_t>(*this, key);
}

std::optional<std::string> KeyValueStore::textValue(std::string_view key) const {
    return valueOfKind<std::string>(*this, key);
}

std::optional<std::vector<std::string>> KeyValueStore::textListValue(std::string_view key) const {
    return valueOfKind<std::vector<std::string>>(*this, key);
}

std::optional<Bytes> KeyValueStore::dataValue(std::string_view key) const {
    return valueOfKind<Bytes>(*this, key);
}

bool KeyValueStore::getBool(std::string_view key, bool fallback) const {
    return boolValue(key).value_or(fallback);
}

std::int64_t KeyValueStore::getInt(std::string_view key, std::int64_t fallback) const {
    return intValue(key).value_or(fallback);
}

std::string KeyValueStore::getText(std::string_view key, std::string_view fallback) const {
    if (auto text = textValue(key))
        return std::move(*text);
    return std::string(fallback);
}

std::vector<std::string> KeyValueStore::getTextList(std::string_view key,
                                                    std::vector<std::string> fallback) const {
    if (auto list = textListValue(key))
        return std::move(*list);
    return fallback;
}

Bytes KeyValueStore::getData(std::string_view key, Bytes fallback) const {
    if (auto data = dataValue(key))
        return std::move(*data);
    return fallback;
}

} // namespace qb
