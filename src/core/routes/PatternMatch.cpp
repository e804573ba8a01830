/*
 * Matches a small pattern by recursion with backtracking. matchPattern starts a Matcher at the
 * front of pattern and text; each matchFrom call handles one pattern element and succeeds only if
 * everything after it matches too. Captures are kept as offsets shared by all the calls,
 * overwritten when a "+" retries with fewer characters, and turned into views once the whole match
 * has succeeded. A malformed element fails the match when the recursion reaches it.
 */
#include "core/routes/PatternMatch.h"

namespace qb {

namespace {

class Matcher {
public:
    Matcher(std::string_view pattern, std::string_view text) : m_pattern(pattern), m_text(text) {}

    bool run() { return matchFrom(0, 0, 0); }

    std::size_t groupCount() const { return m_groupCount; }
    // Meaningful only after run() has returned true and for an index below groupCount(); before
    // that the offsets may come from an abandoned attempt.
    std::string_view group(std::size_t index) const {
        return m_text.substr(m_starts[index], m_ends[index] - m_starts[index]);
    }

private:
    // The length of the single-character atom at `at` ("x", "\d" or "[...]"); 0 when the
    // pattern holds no valid atom there.
    std::size_t atomLength(std::size_t at) const {
        const char c = m_pattern[at];
        if (c == '\\')
            return at + 1 < m_pattern.size() && m_pattern[at + 1] == 'd' ? 2 : 0;
        if (c == '[') {
            const auto close = m_pattern.find(']', at + 1);
            // The first "]" closes the set, so a set cannot contain one; an unclosed or empty set
            // is invalid.
            return close == std::string_view::npos || close == at + 1 ? 0 : close - at + 1;
        }
        if (c == '(' || c == ')' || c == '+' || c == ']')
            return 0;
        return 1;
    }

    bool atomAccepts(std::size_t at, std::size_t length, char c) const {
        // The length tells the kinds of atom apart: "\d" has 2, a literal 1, and a set at least 3.
        if (length == 2 && m_pattern[at] == '\\')
            return c >= '0' && c <= '9';
        if (length == 1)
            return m_pattern[at] == c;
        const std::size_t end = at + length - 1; // the position of "]"
        for (std::size_t i = at + 1; i < end; ++i) {
            // A "-" makes a range only with a character on both sides inside the set: "[a-z]" is a
            // range, while "[a-]" accepts "a" or "-".
            if (i + 2 < end && m_pattern[i + 1] == '-') {
                if (c >= m_pattern[i] && c <= m_pattern[i + 2])
                    return true;
                i += 2;
            } else if (m_pattern[i] == c) {
                return true;
            }
        }
        return false;
    }

    // Recursion goes one pattern element deeper per call, so its depth is bounded by the
    // pattern's length, whatever the text.
    bool matchFrom(std::size_t at, std::size_t position, std::size_t groupsOpened) {
        if (at == m_pattern.size()) {
            // The whole text must be used up, and a "(" still open here was never closed.
            if (position != m_text.size() || m_open)
                return false;
            m_groupCount = groupsOpened;
            return true;
        }
        const char c = m_pattern[at];
        if (c == '(') {
            // Refuses a nested group, and one more group than the offset arrays can hold.
            if (m_open || groupsOpened == PatternMatch::maxGroups)
                return false;
            m_starts[groupsOpened] = position;
            m_open = true;
            const bool matched = matchFrom(at + 1, position, groupsOpened + 1);
            // Each call puts the flag back as it found it, since an earlier "+" may try again and
            // must see the state it started from. The ")" branch does the same with the opposite
            // value.
            m_open = false;
            return matched;
        }
        if (c == ')') {
            // An open group implies groupsOpened > 0; saying so also lets the optimiser see
            // that the index below stays in bounds.
            if (!m_open || groupsOpened == 0)
                return false;
            m_ends[groupsOpened - 1] = position;
            m_open = false;
            const bool matched = matchFrom(at + 1, position, groupsOpened);
            m_open = true;
            return matched;
        }

        const std::size_t length = atomLength(at);
        if (length == 0)
            return false;
        const std::size_t next = at + length;
        if (next < m_pattern.size() && m_pattern[next] == '+') {
            // For "(\d+)1" on "231" the run is 3, which leaves nothing for the "1"; with 2 the
            // rest matches and the capture is "23".
            std::size_t run = 0;
            while (position + run < m_text.size() &&
                   atomAccepts(at, length, m_text[position + run]))
                ++run;
            // Longest first, giving back one character at a time.
            for (; run >= 1; --run) {
                if (matchFrom(next + 1, position + run, groupsOpened))
                    return true;
            }
            return false;
        }
        if (position < m_text.size() && atomAccepts(at, length, m_text[position]))
            return matchFrom(next, position + 1, groupsOpened);
        return false;
    }

    std::string_view m_pattern;
    std::string_view m_text;
    std::array<std::size_t, PatternMatch::maxGroups> m_starts{};
    std::array<std::size_t, PatternMatch::maxGroups> m_ends{};
    std::size_t m_groupCount = 0;
    bool m_open = false;
};

} // namespace

std::optional<PatternMatch> matchPattern(std::string_view pattern, std::string_view text) {
    Matcher matcher(pattern, text);
    if (!matcher.run())
        return std::nullopt;
    PatternMatch match;
    match.m_count = matcher.groupCount();
    // The views point into `text`, not into the matcher, so they outlast this function.
    for (std::size_t i = 0; i < match.m_count; ++i)
        match.m_groups[i] = matcher.group(i);
    return match;
}

} // namespace qb
