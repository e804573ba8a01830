#include "core/content/JsonDocument.h"

#include "core/content/JsonAccess.h"
#include "core/content/ParseBuffers.h"
#include "platform/ProblemReport.h"

#include <cstring>
#include <exception>
#include <string>
#include <type_traits>

namespace qb {

using Json = nlohmann::json;
using Element = simdjson::dom::element;
using ElementType = simdjson::dom::element_type;

// J keeps the parser's element handle as plain bytes; this is what makes that sound.
static_assert(sizeof(Element) == 16 && alignof(Element) <= 8);
static_assert(std::is_trivially_copyable_v<Element>);
static_assert(sizeof(JsonElementKey) == sizeof(Element));

struct JAccess {
    static J make(std::shared_ptr<const JsonDocument> document, Element element) {
        J value;
        value.m_document = std::move(document);
        std::memcpy(value.m_element, static_cast<const void*>(&element), sizeof element);
        return value;
    }
    static const std::shared_ptr<const JsonDocument>& document(const J& value) {
        return value.m_document;
    }
    static Element element(const J& value) {
        Element element;
        std::memcpy(static_cast<void*>(&element), value.m_element, sizeof element);
        return element;
    }
};

namespace {

// The nlohmann value of a parsed element. Documents are at most the parser's depth limit
// deep, so the recursion is bounded. Whole non-negative numbers become unsigned, as nlohmann's
// own parser makes them.
Json copyOfElement(Element element) {
    switch (element.type()) {
    case ElementType::OBJECT: {
        Json object = Json::object();
        // Assigning keeps the last of repeated keys, as nlohmann's parser does.
        for (auto field : asObject(element))
            object[std::string(field.key)] = copyOfElement(field.value);
        return object;
    }
    case ElementType::ARRAY: {
        Json array = Json::array();
        for (Element item : asArray(element))
            array.push_back(copyOfElement(item));
        return array;
    }
    case ElementType::STRING:
        return Json(std::string(asText(element)));
    case ElementType::INT64: {
        std::int64_t whole = element.get_int64().value_unsafe();
        if (whole >= 0)
            return Json(static_cast<std::uint64_t>(whole));
        return Json(whole);
    }
    case ElementType::UINT64:
        return Json(element.get_uint64().value_unsafe());
    case ElementType::DOUBLE:
        return Json(element.get_double().value_unsafe());
    case ElementType::BOOL:
        return Json(element.get_bool().value_unsafe());
    case ElementType::NULL_VALUE:
        break;
    }
    return Json();
}

// Parses into a fresh document; nothing when the text is not JSON or its top level is not an
// object. The parser's working buffers go with it; only the document is kept.
std::optional<J> parseIntoDocument(const char* data, std::size_t size, bool padded,
                                   simdjson::error_code* failure) {
    auto document = std::make_shared<JsonDocument>();
    simdjson::dom::parser parser;
    ParseBuffers buffers;
    if (!buffers.prepare(document->document, parser, size))
        return std::nullopt;
    auto error =
        parser.parse_into_document(document->document, data, size, !padded).get(document->root);
    if (failure)
        *failure = error;
    if (error || !document->root.is_object())
        return std::nullopt;
    const Element root = document->root;
    return JAccess::make(std::move(document), root);
}

// Integers beyond 64 bits (among other faults), which nlohmann reads as floating-point numbers
// and simdjson refuses.
bool isNumberRangeError(simdjson::error_code error) {
    return error == simdjson::NUMBER_ERROR;
}

const JsonDocument& emptyDocument() {
    static const std::shared_ptr<const JsonDocument> empty = [] {
        auto document = std::make_shared<JsonDocument>();
        static constexpr std::string_view kEmptyObject = "{}";
        simdjson::dom::parser parser;
        auto error = parser
                         .parse_into_document(document->document, kEmptyObject.data(),
                                              kEmptyObject.size(), true)
                         .get(document->root);
        (void)error; // "{}" always parses

        return document;
    }();
    return *empty;
}

} // namespace

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;

JsonElementKey keyOf(Element element) {
    JsonElementKey key;
    std::memcpy(static_cast<void*>(&key), static_cast<const void*>(&element), sizeof key);
    return key;
}

JsonElementKey keyOf(const J& value) {
    return JAccess::document(value) ? keyOf(JAccess::element(value)) : JsonElementKey{};
}

bool J::isSameObject(const J& other) const {
    return JAccess::document(*this) == JAccess::document(other) &&
           keyOf(JAccess::element(*this)) == keyOf(JAccess::element(other));
}

const Json& JsonDocument::copyOf(Element element) const {
    const std::lock_guard lock(m_copiesMutex);
    auto& copy = m_copies[keyOf(element)];
    if (!copy)
        copy = std::make_unique<Json>(copyOfElement(element));
    return *copy;
}

std::optional<Element> JsonDocument::elementOfCopy(const Json& copy) const {
    const std::lock_guard lock(m_copiesMutex);
    for (const auto& [key, value] : m_copies) {
        if (value.get() == &copy) {
            Element element;
            std::memcpy(static_cast<void*>(&element), static_cast<const void*>(&key),
                        sizeof element);
            return element;
        }
    }
    return std::nullopt;
}

void JsonDocument::adoptRootCopy(std::unique_ptr<Json> value) const {
    const std::lock_guard lock(m_copiesMutex);
    m_copies[keyOf(root)] = std::move(value);
}

std::optional<J> parseJsonObject(const char* data, std::size_t size, bool padded) {
    // nlohmann allowed a byte-order mark before the text; so does this reader. The padding, if
    // any, still follows the shortened text.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(data, size).starts_with(kByteOrderMark)) {
        data += kByteOrderMark.size();
        size -= kByteOrderMark.size();
    }
    try {
        simdjson::error_code error = simdjson::SUCCESS;
        if (auto object = parseIntoDocument(data, size, padded, &error))
            return object;
        if (!isNumberRangeError(error))
            return std::nullopt;
        // Rare: an integer too large for 64 bits. nlohmann reads it as a floating-point
        // number; its text of the document holds such numbers in a form simdjson reads.
        auto value = Json::parse(std::string_view(data, size), nullptr, /*allow_exceptions=*/false);
        if (!value.is_object())
            return std::nullopt;
        return toJ(std::move(value));
    } catch (...) {
        // Only an allocation failure gets here; a document we cannot hold reads as none.
        return std::nullopt;
    }
}

J toJ(Json value) {
    if (!value.is_object())
        return J();
    // The empty object that stands in for a value that cannot be read is no silent answer: the
    // reason goes to standard error, so a screen that comes up empty can be explained.
    try {
        // Text that is not UTF-8 cannot be in a parsed document; it is replaced, not thrown on.
        const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
        simdjson::error_code error = simdjson::SUCCESS;
        auto object = parseIntoDocument(text.data(), text.size(), false, &error);
        if (!object) {
            reportProblem(std::string("a JSON object could not be read back (") +
                          simdjson::error_message(error) + "); it reads as an empty one");
            return J();
        }
        JAccess::document(*object)->adoptRootCopy(std::make_unique<Json>(std::move(value)));
        return *object;
    } catch (const std::exception& failure) {
        reportProblem(std::string("a JSON object could not be copied (") + failure.what() +
                      "); it reads as an empty one");
        return J();
    }
}

simdjson::dom::object objectOf(const J& value) {
    const auto& document = JAccess::document(value);
    Element element = document ? JAccess::element(value) : emptyDocument().root;
    return asObject(element);
}

const std::shared_ptr<const JsonDocument>& documentOf(const J& value) {
    return JAccess::document(value);
}

J nestedJ(const J& owner, Element node) {
    if (!node.is_object() || !JAccess::document(owner))
        return J();
    return JAccess::make(JAccess::document(owner), node);
}

J nestedJ(const J& owner, const Json& node) {
    if (!node.is_object())
        return J();
    const auto& document = JAccess::document(owner);
    if (document) {
        if (auto element = document->elementOfCopy(node))
            return nestedJ(owner, *element);
    }
    // A value the document never handed out: the J views a copy of it.
    return toJ(node);
}

const Json& jsonOf(const J& value) {
    const auto& document = JAccess::document(value);
    if (!document) {
        static const Json empty = Json::object();
        return empty;
    }
    return document->copyOf(JAccess::element(value));
}

const Json* jsonAt(const J& value, std::string_view key) {
    const auto& document = JAccess::document(value);
    if (!document)
        return nullptr;
    auto element = elementAt(objectOf(value), key);
    return element ? &document->copyOf(*element) : nullptr;
}

std::optional<Element> elementAt(simdjson::dom::object object, std::string_view key) {
    std::optional<Element> found;
    for (auto field : object) {
        if (field.key == key)
            found = field.value;
    }
    return found;
}

} // namespace qb
