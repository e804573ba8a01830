#pragma once

// How a J is kept: a parsed document, owned once per parse and shared by every J taken from
// it, and the position of one object inside it. Only the content folder includes this header;
// it keeps the JSON parser out of J.h.

#include "core/content/J.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <simdjson.h>
#include <string_view>
#include <unordered_map>

namespace qb {

// Identifies one element of one document; equal for the same element however it was reached.
struct JsonElementKey {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    bool operator==(const JsonElementKey&) const = default;
};

struct JsonElementKeyHash {
    std::size_t operator()(const JsonElementKey& key) const noexcept {
        return static_cast<std::size_t>(key.first * 0x9E3779B97F4A7C15ull ^ key.second);
    }
};

// One parsed JSON text. Never changed after the parse, apart from the owned copies below,
// which are made on request and then kept as long as the document.
class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    simdjson::dom::document document;
    simdjson::dom::element root;

    // An owned nlohmann copy of `element`, for the code that reads JSON values directly. Made
    // once per element and kept, so the same element always gives the same address. Safe to
    // call from any thread.
    const nlohmann::json& copyOf(simdjson::dom::element element) const;

    // The element a copy handed out by copyOf was made from, if it was.
    std::optional<simdjson::dom::element> elementOfCopy(const nlohmann::json& copy) const;

    // Takes `value` as the copy of the root, when the document was made from it.
    void adoptRootCopy(std::unique_ptr<nlohmann::json> value) const;

private:
    mutable std::mutex m_copiesMutex;
    mutable std::unordered_map<JsonElementKey, std::unique_ptr<nlohmann::json>, JsonElementKeyHash>
        m_copies;
};

JsonElementKey keyOf(simdjson::dom::element element);
// The key of the object a J views; the empty J's is all zeros.
JsonElementKey keyOf(const J& value);

// Parses a JSON text whose top level is an object. `padded` says that SIMDJSON_PADDING
// readable bytes follow the text, so it can be parsed where it lies instead of copied.
std::optional<J> parseJsonObject(const char* data, std::size_t size, bool padded);

// The object a J views (an empty object for the empty J).
simdjson::dom::object objectOf(const J& value);

// The document behind a J; null for the empty J.
const std::shared_ptr<const JsonDocument>& documentOf(const J& value);

// A J viewing `node` inside the document `owner` views; an empty J when `node` is not an object.
J nestedJ(const J& owner, simdjson::dom::element node);

// The array, object or text an element of that kind holds, for reading it (the kind is the
// caller's to check). Held by value: a range loop over a temporary result would dangle.
inline simdjson::dom::array asArray(simdjson::dom::element element) {
    simdjson::dom::array array;
    if (element.get_array().get(array) != simdjson::SUCCESS)
        return {};
    return array;
}

inline simdjson::dom::object asObject(simdjson::dom::element element) {
    simdjson::dom::object object;
    if (element.get_object().get(object) != simdjson::SUCCESS)
        return {};
    return object;
}

inline std::string_view asText(simdjson::dom::element element) {
    std::string_view text;
    if (element.get_string().get(text) != simdjson::SUCCESS)
        return {};
    return text;
}

// The value under `key`, nulls included; the last one when the key appears more than once.
std::optional<simdjson::dom::element> elementAt(simdjson::dom::object object, std::string_view key);

} // namespace qb
