#include "core/content/J.h"

#include "core/content/DecimalInteger.h"
#include "core/content/JsonAccess.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qb {

using Json = nlohmann::json;

struct JAccess {
    static J make(std::shared_ptr<const void> node) { return J(std::move(node)); }
    static const std::shared_ptr<const void>& node(const J& value) { return value.m_node; }
};

namespace {

const Json& emptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// Doubles in [-2^63, 2^63) convert to int64 without overflow.
constexpr double kInt64Bound = 9223372036854775808.0;

bool fitsInt64(double value) {
    return value >= -kInt64Bound && value < kInt64Bound;
}

std::string wholeText(std::int64_t value) {
    return std::to_string(value);
}

std::string floatText(double value) {
    if (std::trunc(value) == value && fitsInt64(value))
        return wholeText(static_cast<std::int64_t>(value));
    // The shortest text that reads back exactly, without an exponent.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return {};
    return std::string(buffer, result.ptr);
}

// The decimal text of a number or boolean; nothing for any other kind.
std::optional<std::string> decimalText(const Json& value) {
    switch (value.type()) {
    case Json::value_t::boolean:
        return value.get<bool>() ? "1" : "0";
    case Json::value_t::number_integer:
        return wholeText(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return floatText(value.get<double>());
    default:
        return std::nullopt;
    }
}

const Json* textOrNull(const Json* value) {
    return value && value->is_string() ? value : nullptr;
}

std::optional<std::string> nonEmptyNonNullText(const Json* value) {
    if (!textOrNull(value))
        return std::nullopt;
    const auto& text = value->get_ref<const std::string&>();
    if (text.empty() || text == "null")
        return std::nullopt;
    return text;
}

std::vector<std::string> nonEmptyTexts(const Json& array) {
    std::vector<std::string> texts;
    for (const auto& element : array) {
        if (element.is_string() && !element.get_ref<const std::string&>().empty())
            texts.push_back(element.get<std::string>());
    }
    return texts;
}

} // namespace

J toJ(Json value) {
    if (!value.is_object())
        return J();
    return JAccess::make(std::make_shared<const Json>(std::move(value)));
}

J nestedJ(const J& owner, const Json& node) {
    if (!node.is_object())
        return J();
    return JAccess::make(std::shared_ptr<const void>(JAccess::node(owner), &node));
}

const Json& jsonOf(const J& value) {
    const auto& node = JAccess::node(value);
    return node ? *static_cast<const Json*>(node.get()) : emptyObject();
}

const Json* jsonAt(const J& value, std::string_view key) {
    const Json& object = jsonOf(value);
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

namespace {

// The value under `key`, with null read as missing.
const Json* valueAt(const J& value, std::string_view key) {
    const Json* found = jsonAt(value, key);
    return found && !found->is_null() ? found : nullptr;
}

} // namespace

std::optional<J> J::parse(std::string_view text) {
    try {
        auto document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (!document.is_object())
            return std::nullopt;
        return toJ(std::move(document));
    } catch (...) {
        // Only an allocation failure gets here; a document we cannot hold reads as none.
        return std::nullopt;
    }
}

bool J::isEmpty() const {
    return jsonOf(*this).empty();
}

std::string J::str(std::string_view key, std::string_view fallback) const {
    const Json* value = valueAt(*this, key);
    if (!value)
        return std::string(fallback);
    if (value->is_string())
        return value->get<std::string>();
    if (auto text = decimalText(*value))
        return *text;
    return std::string(fallback);
}

std::vector<std::string> J::strs(std::string_view key) const {
    const Json* value = valueAt(*this, key);
    if (!value || !value->is_array())
        return {};
    return nonEmptyTexts(*value);
}

bool J::has(std::string_view key) const {
    return valueAt(*this, key) != nullptr;
}

std::optional<std::string> J::strOrNull(std::string_view key) const {
    return nonEmptyNonNullText(valueAt(*this, key));
}

bool J::boolean(std::string_view key, bool fallback) const {
    const Json* value = valueAt(*this, key);
    if (!value)
        return fallback;
    switch (value->type()) {
    case Json::value_t::boolean:
        return value->get<bool>();
    case Json::value_t::number_integer:
        return value->get<std::int64_t>() != 0;
    case Json::value_t::number_unsigned:
        return value->get<std::uint64_t>() != 0;
    case Json::value_t::number_float:
        return value->get<double>() != 0.0;
    default:
        return fallback;
    }
}

std::int64_t J::integer(std::string_view key, std::int64_t fallback) const {
    const Json* value = valueAt(*this, key);
    if (!value)
        return fallback;
    switch (value->type()) {
    case Json::value_t::number_integer:
        return value->get<std::int64_t>();
    case Json::value_t::number_unsigned: {
        auto whole = value->get<std::uint64_t>();
        if (whole > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return fallback;
        return static_cast<std::int64_t>(whole);
    }
    case Json::value_t::number_float: {
        double number = value->get<double>();
        if (!fitsInt64(number))
            return fallback;
        return static_cast<std::int64_t>(number);
    }
    case Json::value_t::boolean:
        return value->get<bool>() ? 1 : 0;
    case Json::value_t::string:
        return parseDecimalInteger(value->get_ref<const std::string&>()).value_or(fallback);
    default:
        return fallback;
    }
}

std::optional<J> J::obj(std::string_view key) const {
    const Json* value = valueAt(*this, key);
    if (!value || !value->is_object())
        return std::nullopt;
    return nestedJ(*this, *value);
}

std::vector<J> J::arr(std::string_view key) const {
    const Json* value = valueAt(*this, key);
    if (!value || !value->is_array())
        return {};
    std::vector<J> objects;
    objects.reserve(value->size());
    for (const auto& element : *value) {
        if (element.is_object())
            objects.push_back(nestedJ(*this, element));
    }
    return objects;
}

std::vector<std::optional<std::string>> J::strsOrEmpty(std::string_view key) const {
    const Json* value = valueAt(*this, key);
    if (!value || !value->is_array())
        return {};
    std::vector<std::optional<std::string>> entries;
    entries.reserve(value->size());
    for (const auto& element : *value) {
        if (element.is_string())
            entries.emplace_back(element.get<std::string>());
        else
            entries.emplace_back(std::nullopt);
    }
    return entries;
}

std::vector<std::vector<std::string>> J::intRows(std::string_view key) const {
    const Json* value = valueAt(*this, key);
    if (!value || !value->is_array())
        return {};
    std::vector<std::vector<std::string>> rows;
    rows.reserve(value->size());
    for (const auto& element : *value) {
        auto& row = rows.emplace_back();
        if (!element.is_array())
            continue;
        for (const auto& cell : element) {
            if (cell.is_string())
                row.push_back(cell.get<std::string>());
            else
                row.push_back(decimalText(cell).value_or(std::string()));
        }
    }
    return rows;
}

std::optional<J> J::exercise(std::int64_t n) const {
    const Json* exercises = valueAt(*this, "exercises");
    if (!exercises || !exercises->is_object())
        return std::nullopt;
    auto entry = exercises->find(std::to_string(n));
    if (entry == exercises->end() || !entry->is_object())
        return J();
    return nestedJ(*this, *entry);
}

std::vector<std::string> J::answerList() const {
    const Json* answers = valueAt(*this, "answers");
    if (answers && answers->is_array())
        return nonEmptyTexts(*answers);
    if (auto one = nonEmptyNonNullText(answers))
        return {*one};
    return {};
}

} // namespace qb
