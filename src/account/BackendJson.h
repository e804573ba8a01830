#pragma once

// Reading and writing the backend's JSON. Only the account client's own .cpp files include
// this header.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace qb::backendJson {

using Json = nlohmann::json;

// The parsed body, or nothing when it is not JSON.
std::optional<Json> parse(std::string_view body);

// Compact JSON text; nothing when a text in it is not valid UTF-8.
std::optional<std::string> encode(const Json& value);

// The text under `key` of an object; nothing when absent or of another kind.
std::optional<std::string> text(const Json& object, std::string_view key);

// The whole number under `key`: an integer, or a floating-point number without a fraction,
// within the signed 64-bit range. Nothing for any other value.
std::optional<std::int64_t> integral(const Json& object, std::string_view key);

// The entries of an array made only of texts, each trimmed, empty ones dropped; nothing when
// the value is not such an array.
std::optional<std::set<std::string>> trimmedTexts(const Json& value);

// A sorted set as a JSON array.
Json array(const std::set<std::string>& texts);

// The name to show for a user record: the first non-blank of its metadata's "full_name",
// "name", "preferred_username", "user_name", then its "email", all trimmed; else `fallback`.
std::string extractDisplayName(const Json& user, const std::string& fallback);

} // namespace qb::backendJson
