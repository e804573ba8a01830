#include "core/stores/MistakeItemJson.h"

#include "platform/Utf8Validation.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace qb {

namespace {

using nlohmann::json;

void appendHex(std::string& out, unsigned char byte) {
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\u00";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

// A quoted JSON string. Well-formed UTF-8 is written as it is, escaping only what JSON
// requires; a text with bad bytes is left to the library, whose replacement rules the saved
// list has always followed.
void appendText(std::string& out, std::string_view text) {
    if (!isValidUtf8(text)) {
        out += json(text).dump(-1, ' ', false, json::error_handler_t::replace);
        return;
    }
    out += '"';
    // Runs of bytes that need no escape are copied whole.
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text, copied, i - copied);
        copied = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            appendHex(out, c);
        }
    }
    out.append(text, copied);
    out += '"';
}

// `"key":` after the opening brace or a comma.
void appendKey(std::string& out, std::string_view key) {
    out += out.back() == '{' ? "\"" : ",\"";
    out += key;
    out += "\":";
}

void appendTextField(std::string& out, std::string_view key, std::string_view text) {
    appendKey(out, key);
    appendText(out, text);
}

} // namespace

void appendMistakeItemJson(std::string& out, const MistakeItem& item) {
    // Room for the texts with their keys and quotes, so that the item is written without
    // growing the string step by step; escapes and the numbers fit in the slack.
    constexpr std::size_t keysAndNumbers = 160;
    std::size_t texts = item.id.size() + item.subjectKey.size() + item.topic.size() +
                        item.prompt.size() + item.answer.size() + item.expl.size();
    for (const auto& option : item.options)
        texts += option.size() + 3;
    out.reserve(out.size() + texts + keysAndNumbers);
    out += '{';
    appendTextField(out, "answer", item.answer);
    appendKey(out, "correct");
    out += std::to_string(item.correct);
    appendTextField(out, "expl", item.expl);
    appendTextField(out, "id", item.id);
    appendKey(out, "lastWrong");
    // The library's shortest form of a double ("1715760000.0"), which no standard call writes.
    out += json(item.lastWrong).dump();
    appendKey(out, "options");
    out += '[';
    for (std::size_t i = 0; i < item.options.size(); ++i) {
        if (i > 0)
            out += ',';
        appendText(out, item.options[i]);
    }
    out += ']';
    appendTextField(out, "prompt", item.prompt);
    appendTextField(out, "subjectKey", item.subjectKey);
    appendTextField(out, "topic", item.topic);
    appendKey(out, "wrongCount");
    out += std::to_string(item.wrongCount);
    out += '}';
}

} // namespace qb
