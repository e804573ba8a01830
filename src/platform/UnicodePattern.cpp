#include "platform/UnicodePattern.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace qb {

struct UnicodePattern::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

std::optional<UnicodePattern> UnicodePattern::compile(std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(
        icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
    auto compiled = std::make_shared<Compiled>();
    compiled->pattern.reset(icu::RegexPattern::compile(source, 0, where, status));
    if (U_FAILURE(status) || !compiled->pattern)
        return std::nullopt;
    return UnicodePattern(std::move(compiled));
}

std::optional<std::vector<std::string>> UnicodePattern::firstMatch(std::string_view text) const {
    if (text.size() > static_cast<size_t>(INT32_MAX))
        return std::nullopt;
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    // The compiled pattern is shared and never changed; each call has a matcher of its own.
    std::unique_ptr<icu::RegexMatcher> matcher(m_compiled->pattern->matcher(input, status));
    if (U_FAILURE(status) || !matcher || !matcher->find(status) || U_FAILURE(status))
        return std::nullopt;
    std::vector<std::string> groups;
    for (int32_t g = 1; g <= matcher->groupCount(); ++g) {
        const icu::UnicodeString part = matcher->group(g, status);
        std::string utf8;
        if (U_SUCCESS(status))
            part.toUTF8String(utf8);
        status = U_ZERO_ERROR;
        groups.push_back(std::move(utf8));
    }
    return groups;
}

} // namespace qb
