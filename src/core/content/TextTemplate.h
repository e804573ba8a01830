#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qb {

// One value put into a translated text: a text, or an integer written in decimal.
class TemplateArg {
public:
    TemplateArg(std::string_view text) : m_text(text) {}
    TemplateArg(const char* text) : m_text(text ? text : "") {}
    TemplateArg(const std::string& text) : m_text(text) {}
    template <std::integral Number>
    requires(!std::same_as<Number, bool> && !std::same_as<Number, char>) TemplateArg(Number number)
        : m_text(std::to_string(number)) {}

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// Fills the placeholders of a translated text, in place of a printf-style format (texts come
// from content and must never drive a formatter).
//
// "%@", "%s", "%d", "%i", "%u", also with an "l" or "ll" length ("%lld"), take the next
// argument; "%1$@" and the like take the argument at that position; "%%" is a percent sign.
// Whatever else follows a "%", and a placeholder without an argument, is kept as written.
std::string fillTemplate(std::string_view text, std::initializer_list<TemplateArg> args);

} // namespace qb
