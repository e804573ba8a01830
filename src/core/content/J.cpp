/*
 * Turns the fields of a parsed JSON object into plain C++ values, with a fallback or an empty
 * result where the kind does not fit. The accessors fetch a field through valueAt or arrayAt,
 * which make an explicit null look like a missing key, and then convert by the kind the parser
 * recorded. str and intRows share one number-to-text conversion, strs and answerList one text
 * filter. Nested objects come back as J values made from their parent, so reading goes on from
 * them in the same way.
 */
#include "core/content/J.h"

#include "core/content/DecimalInteger.h"
#include "core/content/JsonDocument.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qb {

using Element = simdjson::dom::element;
using ElementType = simdjson::dom::element_type;

namespace {

// Doubles in [-2^63, 2^63) convert to int64 without overflow.
constexpr double kInt64Bound = 9223372036854775808.0;

// The upper bound is exclusive because 2^63 is itself a double but one more than int64 holds. NaN
// fails both comparisons and so does not fit.
bool fitsInt64(double value) {
    return value >= -kInt64Bound && value < kInt64Bound;
}

std::string wholeText(std::int64_t value) {
    return std::to_string(value);
}

// Whole values lose their fraction, so 3.0 gives "3" and -0.0 gives "0", while 0.5 stays "0.5".
std::string floatText(double value) {
    if (std::trunc(value) == value && fitsInt64(value))
        return wholeText(static_cast<std::int64_t>(value));
    // The shortest text that reads back exactly, without an exponent.
    char buffer[400];
    // Fixed notation gets long for tiny values: 2.2250738585072014e-308 takes 326 characters,
    // which is why the buffer is this large.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return {};
    return std::string(buffer, result.ptr);
}

std::string_view textOf(Element text) {
    return asText(text);
}

// The decimal text of a number or boolean; nothing for any other kind.
std::optional<std::string> decimalText(Element value) {
    // value_unsafe skips simdjson's error check, which is valid only because each case has already
    // matched the kind being read.
    switch (value.type()) {
    case ElementType::BOOL:
        return value.get_bool().value_unsafe() ? "1" : "0";
    case ElementType::INT64:
        return wholeText(value.get_int64().value_unsafe());
    case ElementType::UINT64:
        return std::to_string(value.get_uint64().value_unsafe());
    case ElementType::DOUBLE:
        return floatText(value.get_double().value_unsafe());
    default:
        return std::nullopt;
    }
}

// The text "null" counts as no text here, unlike in str, which returns it unchanged.
std::optional<std::string> nonEmptyNonNullText(std::optional<Element> value) {
    if (!value || !value->is_string())
        return std::nullopt;
    std::string_view text = textOf(*value);
    if (text.empty() || text == "null")
        return std::nullopt;
    return std::string(text);
}

// Drops empty texts and other kinds, so positions in the result need not match the array.
std::vector<std::string> nonEmptyTexts(simdjson::dom::array array) {
    std::vector<std::string> texts;
    for (Element element : array) {
        if (element.is_string()) {
            std::string_view text = textOf(element);
            if (!text.empty())
                texts.emplace_back(text);
        }
    }
    return texts;
}

// The value under `key`, with null read as missing.
std::optional<Element> valueAt(const J& value, std::string_view key) {
    auto found = elementAt(objectOf(value), key);
    if (found && found->is_null())
        return std::nullopt;
    return found;
}

// The array under `key`, when that is what it holds.
std::optional<simdjson::dom::array> arrayAt(const J& value, std::string_view key) {
    auto found = valueAt(value, key);
    if (!found || !found->is_array())
        return std::nullopt;
    return asArray(*found);
}

} // namespace

// The text may end right at its last byte, without the spare room simdjson reads into, hence
// padded=false.
std::optional<J> J::parse(std::string_view text) {
    return parseJsonObject(text.data(), text.size(), /*padded=*/false);
}

bool J::isEmpty() const {
    return objectOf(*this).size() == 0;
}

std::string J::str(std::string_view key, std::string_view fallback) const {
    auto value = valueAt(*this, key);
    if (!value)
        return std::string(fallback);
    if (value->is_string())
        return std::string(textOf(*value));
    // Only objects and arrays get past this to the fallback.
    if (auto text = decimalText(*value))
        return *text;
    return std::string(fallback);
}

std::vector<std::string> J::strs(std::string_view key) const {
    auto array = arrayAt(*this, key);
    return array ? nonEmptyTexts(*array) : std::vector<std::string>{};
}

bool J::has(std::string_view key) const {
    return valueAt(*this, key).has_value();
}

std::optional<std::string> J::strOrNull(std::string_view key) const {
    return nonEmptyNonNullText(valueAt(*this, key));
}

bool J::boolean(std::string_view key, bool fallback) const {
    auto value = valueAt(*this, key);
    if (!value)
        return fallback;
    // Any non-zero number is true. Texts are not interpreted, so "true" in quotes gives the
    // fallback.
    switch (value->type()) {
    case ElementType::BOOL:
        return value->get_bool().value_unsafe();
    case ElementType::INT64:
        return value->get_int64().value_unsafe() != 0;
    case ElementType::UINT64:
        return value->get_uint64().value_unsafe() != 0;
    case ElementType::DOUBLE:
        return value->get_double().value_unsafe() != 0.0;
    default:
        return fallback;
    }
}

std::int64_t J::integer(std::string_view key, std::int64_t fallback) const {
    auto value = valueAt(*this, key);
    if (!value)
        return fallback;
    switch (value->type()) {
    case ElementType::INT64:
        return value->get_int64().value_unsafe();
    case ElementType::UINT64:
        // The parser keeps only wholes above the int64 range as unsigned.
        return fallback;
    case ElementType::DOUBLE: {
        double number = value->get_double().value_unsafe();
        if (!fitsInt64(number))
            return fallback;
        // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2. The range check must come
        // first, since converting a double outside int64 is undefined.
        return static_cast<std::int64_t>(number);
    }
    case ElementType::BOOL:
        return value->get_bool().value_unsafe() ? 1 : 0;
    case ElementType::STRING:
        // "+12" gives 12; "12.5" or " 12" gives the fallback.
        return parseDecimalInteger(textOf(*value)).value_or(fallback);
    default:
        return fallback;
    }
}

std::optional<J> J::obj(std::string_view key) const {
    auto value = valueAt(*this, key);
    if (!value || !value->is_object())
        return std::nullopt;
    return nestedJ(*this, *value);
}

std::vector<J> J::arr(std::string_view key) const {
    auto array = arrayAt(*this, key);
    if (!array)
        return {};
    std::vector<J> objects;
    objects.reserve(array->size());
    for (Element element : *array) {
        // Elements that are not objects are skipped, so an index into the result can differ from
        // the index in the document.
        if (element.is_object())
            objects.push_back(nestedJ(*this, element));
    }
    return objects;
}

std::vector<std::optional<std::string>> J::strsOrEmpty(std::string_view key) const {
    auto array = arrayAt(*this, key);
    if (!array)
        return {};
    std::vector<std::optional<std::string>> entries;
    entries.reserve(array->size());
    for (Element element : *array) {
        // Every element keeps its position, with an empty optional standing for anything but a
        // text. An empty text stays a text.
        if (element.is_string())
            entries.emplace_back(std::string(textOf(element)));
        else
            entries.emplace_back(std::nullopt);
    }
    return entries;
}

std::vector<std::vector<std::string>> J::intRows(std::string_view key) const {
    auto array = arrayAt(*this, key);
    if (!array)
        return {};
    std::vector<std::vector<std::string>> rows;
    rows.reserve(array->size());
    for (Element element : *array) {
        // The row is added before its kind is known, so rows keep their positions: [[1, true,
        // null], 5] gives {"1", "1", ""} and an empty row.
        auto& row = rows.emplace_back();
        if (!element.is_array())
            continue;
        for (Element cell : asArray(element)) {
            if (cell.is_string())
                row.emplace_back(textOf(cell));
            else
                row.push_back(decimalText(cell).value_or(std::string()));
        }
    }
    return rows;
}

std::optional<J> J::exercise(std::int64_t n) const {
    auto exercises = valueAt(*this, "exercises");
    if (!exercises || !exercises->is_object())
        return std::nullopt;
    auto entry = elementAt(asObject(*exercises), std::to_string(n));
    // Tells two absences apart: without an "exercises" object the result is nothing, while a
    // missing, null or non-object entry gives an empty J. Entries are keyed by number as text, so
    // 3 looks up "3".
    if (!entry || !entry->is_object())
        return J();
    return nestedJ(*this, *entry);
}

std::vector<std::string> J::answerList() const {
    auto answers = valueAt(*this, "answers");
    if (answers && answers->is_array())
        return nonEmptyTexts(asArray(*answers));
    // A lone text counts as a list of one. A lone "null" is dropped here, although the same text
    // inside an array is kept.
    if (auto one = nonEmptyNonNullText(answers))
        return {*one};
    return {};
}

} // namespace qb
