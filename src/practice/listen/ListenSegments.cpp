#include "platform/UniText.h"
#include "practice/listen/ListenSegment.h"

#include <array>
#include <map>
#include <memory>
#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace qb {

namespace {

bool isSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDFFF;
}

// A code unit that is white space or a line break; surrogates are neither.
bool isSpaceUnit(char16_t u) {
    return !isSurrogate(u) && uni::isWhitespaceOrNewline(u);
}

std::string utf8Of(const icu::UnicodeString& text, std::size_t from, std::size_t to) {
    std::string out;
    if (to > from)
        text.tempSubString(static_cast<int32_t>(from), static_cast<int32_t>(to - from))
            .toUTF8String(out);
    return out;
}

// The range [from, to) without white space and line breaks at either end, by code points.
std::pair<std::size_t, std::size_t> trimmedRange(const icu::UnicodeString& text, std::size_t from,
                                                 std::size_t to) {
    while (from < to) {
        const UChar32 c = text.char32At(static_cast<int32_t>(from));
        if (!uni::isWhitespaceOrNewline(static_cast<char32_t>(c)))
            break;
        from += U16_LENGTH(c);
    }
    while (to > from) {
        const int32_t start = text.getChar32Start(static_cast<int32_t>(to - 1));
        const UChar32 c = text.char32At(start);
        if (!uni::isWhitespaceOrNewline(static_cast<char32_t>(c)))
            break;
        to = static_cast<std::size_t>(start);
    }
    return {from, to};
}

std::string trimmed(const icu::UnicodeString& text, std::size_t from, std::size_t to) {
    const auto [a, b] = trimmedRange(text, from, to);
    return utf8Of(text, a, b);
}

const icu::RegexPattern* labelPattern() {
    // A label: a capital and 1 to 20 more letters, a colon and the blanks after it, at the
    // start of the text or after white space.
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError;
        std::unique_ptr<icu::RegexPattern> p(icu::RegexPattern::compile(
            icu::UnicodeString::fromUTF8(
                "(?:^|\\s)([A-Z\\x{00C0}-\\x{017D}][A-Za-z\\x{00C0}-\\x{017E}]{1,20}):\\s+"),
            0, parseError, status));
        return U_SUCCESS(status) ? std::move(p) : nullptr;
    }();
    return pattern.get();
}

struct LabelMatch {
    std::size_t start = 0;     // the whole match
    std::size_t nameStart = 0; // capture group 1
    std::size_t end = 0;
    std::string name;
};

std::vector<LabelMatch> labelMatches(const icu::UnicodeString& text) {
    std::vector<LabelMatch> out;
    const icu::RegexPattern* pattern = labelPattern();
    if (!pattern)
        return out;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(pattern->matcher(text, status));
    if (U_FAILURE(status))
        return out;
    while (m->find(status) && U_SUCCESS(status)) {
        LabelMatch match;
        match.start = static_cast<std::size_t>(m->start(status));
        match.end = static_cast<std::size_t>(m->end(status));
        match.nameStart = static_cast<std::size_t>(m->start(1, status));
        m->group(1, status).toUTF8String(match.name);
        if (U_FAILURE(status))
            break;
        out.push_back(std::move(match));
    }
    return out;
}

std::vector<ListenSegment> dialogueSegments(const icu::UnicodeString& text) {
    std::vector<ListenSegment> out;
    const std::vector<LabelMatch> matches = labelMatches(text);
    if (matches.empty() || (matches.size() == 1 && matches.front().start != 0))
        return out;
    const auto length = static_cast<std::size_t>(text.length());
    std::map<std::string, std::int64_t> speakers;
    for (std::size_t k = 0; k < matches.size(); ++k) {
        const LabelMatch& match = matches[k];
        const auto index =
            speakers.try_emplace(match.name, static_cast<std::int64_t>(speakers.size()))
                .first->second;
        const std::size_t boundary = k + 1 < matches.size() ? matches[k + 1].start : length;
        std::string turn = match.end < boundary ? trimmed(text, match.end, boundary) : "";
        if (turn.empty())
            continue;
        out.push_back({static_cast<std::int64_t>(out.size()), match.name, index, std::move(turn),
                       match.nameStart, boundary, match.end});
    }
    return out;
}

bool isCloser(char16_t u) {
    switch (u) {
    case u'!':
    case u'"':
    case u'\'':
    case u')':
    case u'.':
    case u'?':
    case u'\u201D':
    case u'\u00BB':
        return true;
    default:
        return false;
    }
}

bool isDigitUnit(char16_t u) {
    return u >= u'0' && u <= u'9';
}

// Whether the last word of [start, end) (end just past a full stop and its closers) is one
// of the abbreviations that do not end a sentence.
bool endsInAbbreviation(const icu::UnicodeString& text, std::size_t start, std::size_t end) {
    // No abbreviation is longer than five units: the walk back stops past that, so a long
    // word costs no more than a short one.
    constexpr std::size_t longest = 5;
    std::size_t from = end;
    while (from > start && end - from <= longest &&
           !isSpaceUnit(static_cast<char16_t>(text.charAt(static_cast<int32_t>(from - 1)))))
        --from;
    if (end - from > longest)
        return false;
    icu::UnicodeString word =
        text.tempSubString(static_cast<int32_t>(from), static_cast<int32_t>(end - from));
    word.toLower(icu::Locale::getRoot());
    static constexpr std::array<std::u16string_view, 8> abbreviations{
        u"mr.", u"mrs.", u"ms.", u"dr.", u"st.", u"prof.", u"etc.", u"z.b."};
    const std::u16string_view w(reinterpret_cast<const char16_t*>(word.getBuffer()),
                                static_cast<std::size_t>(word.length()));
    for (std::u16string_view a : abbreviations) {
        if (w == a)
            return true;
    }
    return false;
}

std::vector<ListenSegment> sentenceSegments(const icu::UnicodeString& text) {
    std::vector<ListenSegment> out;
    const auto length = static_cast<std::size_t>(text.length());
    auto unit = [&](std::size_t i) {
        return static_cast<char16_t>(text.charAt(static_cast<int32_t>(i)));
    };
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < length) {
        const char16_t mark = unit(i);
        if (mark != u'.' && mark != u'!' && mark != u'?') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < length && isCloser(unit(j)))
            ++j;
        const bool breakAfter = j == length || isSurrogate(unit(j)) || isSpaceUnit(unit(j));
        if (!breakAfter) {
            // Every mark from i to j ends its closers at the same j, so none of them can end
            // a sentence: the run is passed whole rather than read again from each mark.
            i = j;
            continue;
        }
        bool ends = true;
        if (mark == u'.') {
            const bool betweenDigits =
                i > 0 && j < length && isDigitUnit(unit(i - 1)) && isDigitUnit(unit(j));
            ends = !betweenDigits && !endsInAbbreviation(text, start, j);
        }
        if (!ends) {
            ++i;
            continue;
        }
        std::string sentence = trimmed(text, start, j);
        if (sentence.empty()) {
            ++i;
            continue;
        }
        while (j < length && isSpaceUnit(unit(j)))
            ++j;
        out.push_back({static_cast<std::int64_t>(out.size()), std::nullopt, 0, std::move(sentence),
                       start, j, start});
        start = j;
        i = j;
    }
    if (start < length) {
        std::string rest = trimmed(text, start, length);
        if (!rest.empty())
            out.push_back({static_cast<std::int64_t>(out.size()), std::nullopt, 0, std::move(rest),
                           start, length, start});
    }
    return out;
}

} // namespace

std::vector<ListenSegment> parseListenSegments(std::string_view utf8) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    const auto length = static_cast<std::size_t>(text.length());
    if (length == 0)
        return {};
    std::vector<ListenSegment> segments = dialogueSegments(text);
    if (segments.empty())
        segments = sentenceSegments(text);
    if (segments.empty())
        segments.push_back({0, std::nullopt, 0, std::string(utf8), 0, length, 0});
    return segments;
}

} // namespace qb
