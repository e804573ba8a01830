#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

class JsonDocument;

// A read-only view of one parsed JSON object, through which all content is read.
//
// No accessor fails: a missing key, a JSON null or a value of the wrong kind gives the
// caller's default, an empty list or nothing. Numbers are accepted where text is asked and
// numeric text where an integer is asked; nothing else is coerced.
//
// A J shares the parsed document it was taken from, so copying one (or handing out a nested
// object) costs a reference count, never a copy of the JSON. The JSON libraries stay out of
// this header; code that must reach the underlying value includes "core/content/JsonAccess.h".
class J {
public:
    // An empty object.
    J() = default;

    // The object a JSON text holds; nothing when the text is not valid JSON or its top level
    // is not an object.
    static std::optional<J> parse(std::string_view text);

    bool isEmpty() const;

    // Text, or a number's or boolean's decimal text.
    std::string str(std::string_view key, std::string_view fallback = {}) const;
    // The non-empty text elements of an array.
    std::vector<std::string> strs(std::string_view key) const;
    // Present with any value but null.
    bool has(std::string_view key) const;
    // A text that is neither empty nor exactly "null".
    std::optional<std::string> strOrNull(std::string_view key) const;
    // A boolean, or a number read as true when it is not zero.
    bool boolean(std::string_view key, bool fallback = false) const;
    // A whole number, a number cut toward zero, a boolean as 1 or 0, or a base-10 text.
    std::int64_t integer(std::string_view key, std::int64_t fallback = 0) const;
    std::optional<J> obj(std::string_view key) const;
    // The object elements of an array; other elements are skipped.
    std::vector<J> arr(std::string_view key) const;
    // One entry per array element: its text (empty ones kept), or nothing for any other kind.
    std::vector<std::optional<std::string>> strsOrEmpty(std::string_view key) const;
    // One row per array element; cells are texts, numbers and booleans as decimal text and
    // anything else empty; an element that is not an array is an empty row.
    std::vector<std::vector<std::string>> intRows(std::string_view key) const;
    // Entry n of the "exercises" object: nothing when there is no such object, an empty J
    // when the entry is missing or not an object.
    std::optional<J> exercise(std::int64_t n) const;
    // "answers" as its non-empty texts, or as one text.
    std::vector<std::string> answerList() const;

    // True when both view the same object of the same parsed document, however each was
    // reached; two equal objects of different places are not the same.
    bool isSameObject(const J& other) const;

private:
    friend struct JAccess;

    // The parsed document the object lives in; null for the empty object.
    std::shared_ptr<const JsonDocument> m_document;
    // The object's position in that document, as the parser's own handle, kept as bytes so the
    // parser stays out of this header.
    alignas(8) std::byte m_element[16] = {};
};

} // namespace qb
