/*
 * Trims a UTF-8 view by measuring the white space character at one end, cutting off its bytes and
 * repeating until the measure is 0, first at the front, then at the back. Nothing is copied: the
 * result points into the caller's text.
 */
#include "core/content/Trim.h"

#include <array>

namespace qb {

namespace {

// UTF-8 forms of the Unicode White_Space characters outside ASCII.
constexpr std::array<std::string_view, 18> kWideSpaces = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005",
    "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F",
};
constexpr std::string_view kIdeographicSpace = "\u3000";

// Compares against fixed characters, so the answer does not depend on the locale and bytes above
// 127 are simply not matched.
bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The byte length of the white space character `text` starts with, or 0.
std::size_t leadingSpace(std::string_view text) {
    if (text.empty())
        return 0;
    if (isAsciiSpace(text.front()))
        return 1;
    if (text.starts_with(kIdeographicSpace))
        return kIdeographicSpace.size();
    for (auto space : kWideSpaces)
        if (text.starts_with(space))
            return space.size();
    return 0;
}

// Whole byte sequences are compared, because a last byte alone says too little: A0 ends both the
// no-break space (C2 A0) and the letter "à" (C3 A0).
std::size_t trailingSpace(std::string_view text) {
    if (text.empty())
        return 0;
    if (isAsciiSpace(text.back()))
        return 1;
    if (text.ends_with(kIdeographicSpace))
        return kIdeographicSpace.size();
    for (auto space : kWideSpaces)
        if (text.ends_with(space))
            return space.size();
    return 0;
}

} // namespace

std::string_view trimWhitespace(std::string_view text) {
    while (auto n = leadingSpace(text))
        text.remove_prefix(n);
    while (auto n = trailingSpace(text))
        text.remove_suffix(n);
    return text;
}

} // namespace qb
