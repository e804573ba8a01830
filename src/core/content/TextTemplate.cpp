/*
 * Replaces the placeholders of a text in one pass from left to right. fillTemplate copies the
 * plain text before each "%", has readPlaceholder measure what stands there, and appends either an
 * argument's text or the characters as written. The view shrinks by what was handled, so an
 * inserted argument is never scanned again and a "%" inside one stays as it is.
 */
#include "core/content/TextTemplate.h"

#include <optional>
#include <vector>

namespace qb {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isConversion(char c) {
    return c == '@' || c == 's' || c == 'd' || c == 'i' || c == 'u';
}

struct Placeholder {
    std::size_t length = 0;              // bytes from the "%" on
    std::optional<std::size_t> position; // 1-based, when written as "%N$"
};

// The placeholder at the start of `text` (which begins with "%"), if it is one.
std::optional<Placeholder> readPlaceholder(std::string_view text) {
    Placeholder placeholder;
    std::size_t at = 1;
    std::size_t digits = at;
    // At most six digits are read, which keeps the position small; with a seventh the "$" test
    // below fails and the text is no placeholder.
    while (digits < text.size() && isDigit(text[digits]) && digits - at < 6)
        ++digits;
    // A leading zero is refused, so a position is at least 1 and taking 1 from it cannot wrap.
    if (digits > at && digits < text.size() && text[digits] == '$' && text[at] != '0') {
        std::size_t position = 0;
        for (std::size_t i = at; i < digits; ++i)
            position = position * 10 + static_cast<std::size_t>(text[i] - '0');
        placeholder.position = position;
        at = digits + 1;
    }
    for (int lengths = 0; lengths < 2 && at < text.size() && text[at] == 'l'; ++lengths)
        ++at;
    if (at >= text.size() || !isConversion(text[at]))
        return std::nullopt;
    // For "%2$lld" the position is 2 and the length 6, from the "%" to the "d".
    placeholder.length = at + 1;
    return placeholder;
}

} // namespace

std::string fillTemplate(std::string_view text, std::initializer_list<TemplateArg> args) {
    std::vector<const TemplateArg*> values;
    values.reserve(args.size());
    for (const auto& arg : args)
        values.push_back(&arg);

    std::string result;
    result.reserve(text.size());
    std::size_t next = 0;
    while (!text.empty()) {
        auto percent = text.find('%');
        result.append(text.substr(0, percent));
        if (percent == std::string_view::npos)
            break;
        text.remove_prefix(percent);
        if (text.starts_with("%%")) {
            result.push_back('%');
            text.remove_prefix(2);
            continue;
        }
        auto placeholder = readPlaceholder(text);
        if (!placeholder) {
            // Only the "%" is consumed, so what follows it is read again as ordinary text.
            result.push_back('%');
            text.remove_prefix(1);
            continue;
        }
        // A numbered placeholder leaves the running count alone: in "%2$@ %@" the second one takes
        // the first argument.
        std::size_t index = placeholder->position ? *placeholder->position - 1 : next++;
        if (index < values.size())
            result.append(values[index]->text());
        else
            result.append(text.substr(0, placeholder->length));
        text.remove_prefix(placeholder->length);
    }
    return result;
}

} // namespace qb
