#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qb {

using Bytes = std::vector<std::uint8_t>;

// One saved value, by kind: bool, 64-bit integer, text, list of texts or raw data.
using StoredValue = std::variant<bool, std::int64_t, std::string, std::vector<std::string>, Bytes>;

// The learner's saved state: typed values under opaque text keys. Every operation is safe from
// any thread, and a write is seen by the next read at once. A value saved under another kind,
// or one that cannot be read back, reads as absent, so callers get their own default.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The value under the key; absent when there is none or it cannot be read.
    virtual std::optional<StoredValue> value(std::string_view key) const = 0;
    // True when anything is saved under the key, an unreadable value included.
    virtual bool has(std::string_view key) const = 0;
    // False when the value could not be saved; what was saved before stays.
    virtual bool setValue(std::string_view key, StoredValue value) = 0;
    // Saves several values at once; false when one could not be saved. Stores that can save
    // them in one transaction do, and then keep none of them on a failure; the others save them
    // one by one.
    virtual bool setValues(std::vector<std::pair<std::string, StoredValue>> values);
    // False when the key could not be removed; removing an absent key succeeds.
    virtual bool remove(std::string_view key) = 0;
    // Changes whenever a saved value may have changed: after every write or removal that
    // succeeded and whenever values saved from outside are picked up. While it stays the same,
    // every read gives what it gave before, so what is computed from the saved state may be
    // kept until it moves. Stores that forward to another store report that store's revision.
    virtual std::uint64_t revision() const = 0;
    // As revision(), for the values whose keys start with `prefix` alone: writes of other keys
    // leave it. Comparable only with what it gave for the same prefix. Stores that cannot tell
    // keys apart report revision(), which moves at least as often.
    virtual std::uint64_t revisionUnder(std::string_view prefix) const {
        (void)prefix;
        return revision();
    }

    // True when anything is saved under a key that starts with `prefix`, an unreadable value
    // included. When it is false every such key reads as absent, so what reads thousands of them
    // (a progress count over a learner's first start) may skip the reads. Stores that cannot
    // tell answer true.
    virtual bool hasAnyUnder(std::string_view prefix) const {
        (void)prefix;
        return true;
    }

    // What boolValue() gives for each of `keys`, in their order. Stores that guard their values
    // with a lock take it once for them all: a progress count reads thousands of flags.
    virtual std::vector<std::optional<bool>>
    boolValues(std::span<const std::string_view> keys) const;

    std::optional<bool> boolValue(std::string_view key) const;
    std::optional<std::int64_t> intValue(std::string_view key) const;
    std::optional<std::string> textValue(std::string_view key) const;
    std::optional<std::vector<std::string>> textListValue(std::string_view key) const;
    std::optional<Bytes> dataValue(std::string_view key) const;

    bool getBool(std::string_view key, bool fallback = false) const;
    std::int64_t getInt(std::string_view key, std::int64_t fallback = 0) const;
    std::string getText(std::string_view key, std::string_view fallback = {}) const;
    std::vector<std::string> getTextList(std::string_view key,
                                         std::vector<std::string> fallback = {}) const;
    Bytes getData(std::string_view key, Bytes fallback = {}) const;

    bool setBool(std::string_view key, bool value) { return setValue(key, value); }
    bool setInt(std::string_view key, std::int64_t value) { return setValue(key, value); }
    bool setText(std::string_view key, std::string_view value) {
        return setValue(key, std::string(value));
    }
    bool setTextList(std::string_view key, std::vector<std::string> value) {
        return setValue(key, std::move(value));
    }
    bool setData(std::string_view key, Bytes value) { return setValue(key, std::move(value)); }
};

} // namespace qb
