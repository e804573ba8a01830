#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// A regular expression over Unicode text (ICU syntax: "\d" is any decimal digit, "\s" any
// white space, "." no line break, "^" and "$" the ends of the whole text). Compiled once and
// shared: matching is safe from any thread.
class UnicodePattern {
public:
    // Nothing when the pattern does not compile.
    static std::optional<UnicodePattern> compile(std::string_view pattern);

    // The texts of the capture groups (from group 1 on) of the first match in `text`, or
    // nothing when the pattern does not match. A group that took no part is the empty text.
    // Ill-formed UTF-8 in `text` is read with U+FFFD in its place.
    std::optional<std::vector<std::string>> firstMatch(std::string_view text) const;

private:
    struct Compiled;
    explicit UnicodePattern(std::shared_ptr<const Compiled> compiled)
        : m_compiled(std::move(compiled)) {}
    std::shared_ptr<const Compiled> m_compiled;
};

} // namespace qb
