#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace qb {

// A regular expression with Unicode rules, for learner and content text: \d, \s, \w and \b
// know every script ("bitů" is one word). Compiled once, at construction; matching is safe
// from any thread. Positions are byte offsets into the UTF-8 text matched.
class UnicodeRegex {
public:
    explicit UnicodeRegex(std::string_view pattern);
    ~UnicodeRegex();
    UnicodeRegex(const UnicodeRegex&) = delete;
    UnicodeRegex& operator=(const UnicodeRegex&) = delete;

    // False when the pattern did not compile; such a regex matches nothing.
    bool valid() const { return static_cast<bool>(m_impl); }

    // The whole matches, left to right and not overlapping, at most `limit` of them.
    std::vector<std::string_view>
    findAll(std::string_view utf8,
            std::size_t limit = std::numeric_limits<std::size_t>::max()) const;
    // The byte length of a match that starts at the beginning of the text, or nothing.
    std::optional<std::size_t> matchAtStart(std::string_view utf8) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace qb
