#include "core/answers/AnswerMatching.h"

#include "platform/UniText.h"

#include <array>

namespace qb {

namespace {

struct Spelling {
    std::u32string_view letter;
    std::u32string_view replacement;
};

constexpr std::array<Spelling, 4> kGermanSpellings{{
    {U"ä", U"ae"},
    {U"ö", U"oe"},
    {U"ü", U"ue"},
    {U"ß", U"ss"},
}};

bool isDroppedMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

std::u32string normalizeScalars(std::u32string_view text) {
    const UniText lowered(uni::toLower(text));
    std::u32string spelled;
    spelled.reserve(lowered.scalars().size());
    for (size_t i = 0; i < lowered.size(); ++i) {
        const std::u32string_view c = lowered.at(i);
        bool replaced = false;
        // A single scalar below U+00C0 is none of the four letters in any composition.
        if (c.size() > 1 || c[0] >= 0xC0) {
            for (const Spelling& s : kGermanSpellings) {
                if (uni::canonicallyEqual(c, s.letter)) {
                    spelled += s.replacement;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            spelled += c;
        }
    }

    const std::u32string decomposed = uni::toNfd(spelled);
    std::u32string out;
    out.reserve(decomposed.size());
    bool lastWasSpace = false;
    for (char32_t c : decomposed) {
        if (isDroppedMark(c)) {
            continue;
        }
        if (uni::isWhitespaceOrNewline(c)) {
            if (!out.empty() && !lastWasSpace) {
                out.push_back(U' ');
            }
            lastWasSpace = true;
        } else if (uni::isAlphanumeric(c)) {
            out.push_back(c);
            lastWasSpace = false;
        }
    }
    // A trailing run of whitespace leaves one blank behind.
    return std::u32string(UniText(std::move(out)).trimmedBlanks().scalars());
}

// The expected text's alternatives, each normalised and split into characters.
template <typename Visit>
bool anyAlternative(std::string_view expected, Visit visit) {
    const UniText text = UniText::fromUtf8(expected);
    for (const UniText& piece : text.split(U"|", true)) {
        if (visit(UniText(normalizeScalars(piece.scalars())))) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string normalizeAnswer(std::optional<std::string_view> text) {
    if (!text) {
        return {};
    }
    return uni::encodeUtf8(normalizeScalars(uni::decodeUtf8(*text)));
}

bool answerAccepts(std::string_view input, std::optional<std::string_view> expected) {
    if (!expected || expected->empty()) {
        return false;
    }
    const std::u32string given = uni::decodeUtf8(input);
    return anyAlternative(*expected, [&given](const UniText& alternative) {
        return uni::canonicallyEqual(alternative.scalars(), given);
    });
}

bool answerIncomplete(std::string_view input, std::optional<std::string_view> expected) {
    if (input.empty() || !expected || expected->empty()) {
        return false;
    }
    const UniText given = UniText::fromUtf8(input);
    return anyAlternative(*expected, [&given](const UniText& alternative) {
        return alternative.size() > given.size() + 1 && alternative.startsWith(given) &&
               alternative.charIs(given.size(), U" ");
    });
}

std::string displayExpectedAnswer(std::string_view expected) {
    static const UniText kNumber(U"num:");
    static const UniText kKeyword(U"kw:");
    const std::vector<UniText> pieces = UniText::fromUtf8(expected).split(U"|", true);
    if (pieces.empty()) {
        return {};
    }
    const UniText base = pieces.front().trimmedBlanks();
    if (base.startsWith(kNumber)) {
        return base.mid(kNumber.size()).utf8();
    }
    if (base.startsWith(kKeyword)) {
        return base.mid(kKeyword.size()).utf8();
    }
    return base.utf8();
}

bool netTxtEq(std::optional<std::string_view> a, std::optional<std::string_view> b) {
    if (!a || !b) {
        return !a && !b;
    }
    const auto squeeze = [](std::string_view s) {
        const UniText text = UniText::fromUtf8(s);
        std::u32string kept;
        kept.reserve(text.scalars().size());
        for (size_t i = 0; i < text.size(); ++i) {
            if (!uni::isWhiteSpaceProperty(text.base(i))) {
                kept += text.at(i);
            }
        }
        return uni::toLower(kept);
    };
    return uni::canonicallyEqual(squeeze(*a), squeeze(*b));
}

} // namespace qb
