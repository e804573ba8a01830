#include "account/BackendJson.h"

#include "core/content/Trim.h"

#include <cmath>
#include <limits>

namespace qb::backendJson {

std::optional<Json> parse(std::string_view body) {
    Json value = Json::parse(body.begin(), body.end(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

std::optional<std::string> encode(const Json& value) {
    try {
        return value.dump();
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> text(const Json& object, std::string_view key) {
    if (!object.is_object())
        return std::nullopt;
    auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

std::optional<std::int64_t> integral(const Json& object, std::string_view key) {
    if (!object.is_object())
        return std::nullopt;
    auto found = object.find(key);
    if (found == object.end())
        return std::nullopt;
    if (found->is_number_integer() && !found->is_number_unsigned())
        return found->get<std::int64_t>();
    if (found->is_number_unsigned()) {
        auto value = found->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (found->is_number_float()) {
        double value = found->get<double>();
        // 2^63 itself is out of range; every double below it converts exactly.
        if (std::isfinite(value) && std::trunc(value) == value && value >= -9223372036854775808.0 &&
            value < 9223372036854775808.0)
            return static_cast<std::int64_t>(value);
    }
    return std::nullopt;
}

std::optional<std::set<std::string>> trimmedTexts(const Json& value) {
    if (!value.is_array())
        return std::nullopt;
    std::set<std::string> texts;
    for (const auto& element : value) {
        if (!element.is_string())
            return std::nullopt;
        std::string_view trimmed = trimWhitespace(element.get_ref<const std::string&>());
        if (!trimmed.empty())
            texts.emplace(trimmed);
    }
    return texts;
}

Json array(const std::set<std::string>& texts) {
    Json result = Json::array();
    for (const auto& text : texts)
        result.push_back(text);
    return result;
}

std::string extractDisplayName(const Json& user, const std::string& fallback) {
    if (user.is_object()) {
        auto metadata = user.find("user_metadata");
        if (metadata != user.end() && metadata->is_object()) {
            for (const char* key : {"full_name", "name", "preferred_username", "user_name"}) {
                if (auto value = text(*metadata, key)) {
                    std::string_view trimmed = trimWhitespace(*value);
                    if (!trimmed.empty())
                        return std::string(trimmed);
                }
            }
        }
        if (auto email = text(user, "email")) {
            std::string_view trimmed = trimWhitespace(*email);
            if (!trimmed.empty())
                return std::string(trimmed);
        }
    }
    return fallback;
}

} // namespace qb::backendJson
