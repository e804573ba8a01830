#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace qb {

// The captured texts of a pattern that matched a whole text; they point into that text.
class PatternMatch {
public:
    static constexpr std::size_t maxGroups = 4;

    // The text of capture `index`, counted from 1; empty for a capture the pattern lacks.
    std::string_view group(std::size_t index) const {
        return index >= 1 && index <= m_count ? m_groups[index - 1] : std::string_view();
    }
    std::size_t groupCount() const { return m_count; }

private:
    friend std::optional<PatternMatch> matchPattern(std::string_view, std::string_view);

    std::array<std::string_view, maxGroups> m_groups{};
    std::size_t m_count = 0;
};

// Matches `pattern` against the whole of `text`. Patterns are small and ASCII only: literal
// characters, "\d" (a digit 0 to 9), a set such as "[234]" or "[a-z0-9]", either followed by
// "+" for one or more, and "(" ... ")" for a capture (not nested, at most maxGroups).
// Anything else in a pattern makes it match nothing.
std::optional<PatternMatch> matchPattern(std::string_view pattern, std::string_view text);

} // namespace qb
