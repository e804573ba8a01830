/*
 * Splits a title into author and work at the first kind of spaced dash that leaves text on both
 * sides, and otherwise keeps it whole.
 */
#include "lessons/books/BookTitleParts.h"

#include "platform/UniText.h"

#include <array>

namespace qb {

namespace {

// Blanks (any space separator) and tabs only: a line break stays part of the text.
std::string trimBlanksAndTabs(std::string_view s) {
    // Decoded first because some blanks, such as the no-break space, take several bytes in UTF-8,
    // and trimming must remove whole characters.
    std::u32string scalars = uni::decodeUtf8(s);
    size_t first = 0;
    size_t end = scalars.size();
    while (first < end && uni::isBlank(scalars[first]))
        ++first;
    while (end > first && uni::isBlank(scalars[end - 1]))
        --end;
    return uni::encodeUtf8(std::u32string_view(scalars).substr(first, end - first));
}

} // namespace

BookTitleParts bookTitleParts(std::string_view text) {
    // The spaces belong to the separators, so a hyphen inside a word such as "sci-fi" does not
    // split the title.
    static constexpr std::array<std::string_view, 3> separators{" \u2013 ", " \u2014 ", " - "};
    for (std::string_view separator : separators) {
        const auto at = text.find(separator);
        if (at == std::string_view::npos)
            continue;
        std::string left = trimBlanksAndTabs(text.substr(0, at));
        std::string right = trimBlanksAndTabs(text.substr(at + separator.size()));
        // An empty side moves on to the next separator: " – Work - X" fails at the first dash but
        // splits at " - " into "– Work" and "X".
        if (!left.empty() && !right.empty())
            return BookTitleParts{std::move(left), std::move(right)};
    }
    return BookTitleParts{.title = std::string(text)};
}

} // namespace qb
