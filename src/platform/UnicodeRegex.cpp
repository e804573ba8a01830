#include "platform/UnicodeRegex.h"

#include <climits>
#include <unicode/regex.h>
#include <unicode/utext.h>

namespace qb {

struct UnicodeRegex::Impl {
    std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

// A matcher over a UTF-8 text, closed with it. Native indexes of a UTF-8 UText are byte
// offsets, so matches come back as positions in the caller's text.
class Utf8Matcher {
public:
    Utf8Matcher(const icu::RegexPattern& pattern, std::string_view utf8) {
        UErrorCode status = U_ZERO_ERROR;
        m_text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
        if (U_FAILURE(status))
            return;
        m_matcher.reset(pattern.matcher(status));
        if (U_FAILURE(status) || !m_matcher) {
            m_matcher.reset();
            return;
        }
        m_matcher->reset(m_text);
    }
    ~Utf8Matcher() {
        m_matcher.reset();
        utext_close(m_text);
    }
    Utf8Matcher(const Utf8Matcher&) = delete;
    Utf8Matcher& operator=(const Utf8Matcher&) = delete;

    icu::RegexMatcher* get() const { return m_matcher.get(); }

private:
    UText* m_text = nullptr;
    std::unique_ptr<icu::RegexMatcher> m_matcher;
};

} // namespace

UnicodeRegex::UnicodeRegex(std::string_view pattern) {
    if (pattern.size() > INT32_MAX)
        return;
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    const auto text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(text, 0, where, status));
    if (U_SUCCESS(status) && compiled)
        m_impl = std::make_unique<Impl>(Impl{std::move(compiled)});
}

UnicodeRegex::~UnicodeRegex() = default;

std::vector<std::string_view> UnicodeRegex::findAll(std::string_view utf8,
                                                    std::size_t limit) const {
    std::vector<std::string_view> matches;
    if (!m_impl || limit == 0)
        return matches;
    Utf8Matcher matcher(*m_impl->pattern, utf8);
    if (!matcher.get())
        return matches;
    UErrorCode status = U_ZERO_ERROR;
    while (matches.size() < limit && matcher.get()->find(status) && U_SUCCESS(status)) {
        const int64_t start = matcher.get()->start64(status);
        const int64_t end = matcher.get()->end64(status);
        if (U_FAILURE(status) || start < 0 || end < start ||
            static_cast<std::size_t>(end) > utf8.size())
            break;
        matches.push_back(
            utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    }
    return matches;
}

std::optional<std::size_t> UnicodeRegex::matchAtStart(std::string_view utf8) const {
    if (!m_impl)
        return std::nullopt;
    Utf8Matcher matcher(*m_impl->pattern, utf8);
    if (!matcher.get())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    if (!matcher.get()->lookingAt(status) || U_FAILURE(status))
        return std::nullopt;
    const int64_t end = matcher.get()->end64(status);
    if (U_FAILURE(status) || end < 0 || static_cast<std::size_t>(end) > utf8.size())
        return std::nullopt;
    return static_cast<std::size_t>(end);
}

} // namespace qb
