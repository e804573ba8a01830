#include "core/answers/MLex.h"

#include "core/answers/MFrac.h"

#include <array>

namespace qb {

namespace {

struct SingleToken {
    std::u32string_view text;
    MTok::Kind kind;
};

constexpr std::array<SingleToken, 13> kSingles{{
    {U"√", MTok::Kind::sqrt},
    {U"π", MTok::Kind::pi},
    {U"+", MTok::Kind::add},
    {U"-", MTok::Kind::sub},
    {U"\u2212", MTok::Kind::sub},
    {U"\u2013", MTok::Kind::sub},
    {U"*", MTok::Kind::mul},
    {U"\u00D7", MTok::Kind::mul},
    {U"\u00B7", MTok::Kind::mul},
    {U"/", MTok::Kind::div},
    {U":", MTok::Kind::div},
    {U"(", MTok::Kind::lp},
    {U")", MTok::Kind::rp},
}};

bool isNumberChar(const UniText& text, size_t i) {
    return i < text.size() && uni::hasNumericValue(text.base(i));
}

bool isSeparator(const UniText& text, size_t i) {
    return i < text.size() && (text.charIs(i, U".") || text.charIs(i, U","));
}

// A digit's value, or -1 for a character that has a numeric value without being one plain
// decimal digit (superscripts, fractions, Roman numerals, a digit carrying a mark): reading
// those as digits would turn "5²" into 52.
int digitValue(const UniText& text, size_t i) {
    const std::u32string_view c = text.at(i);
    return c.size() == 1 ? uni::decimalDigitValue(c[0]) : -1;
}

// Reads digits from `i` into `value`, multiplying `scale` by 10 per digit when given.
bool readDigits(const UniText& text, size_t& i, int64_t& value, int64_t* scale) {
    while (isNumberChar(text, i)) {
        const int digit = digitValue(text, i);
        if (digit < 0) {
            return false;
        }
        auto shifted = mCheckedMul(value, 10);
        auto next = shifted ? mCheckedAdd(*shifted, digit) : std::nullopt;
        if (!next) {
            return false;
        }
        value = *next;
        if (scale != nullptr) {
            auto nextScale = mCheckedMul(*scale, 10);
            if (!nextScale) {
                return false;
            }
            *scale = *nextScale;
        }
        ++i;
    }
    return true;
}

} // namespace

std::optional<std::vector<MTok>> mLex(const UniText& text) {
    std::vector<MTok> toks;
    toks.reserve(text.size());
    size_t i = 0;
    while (true) {
        while (i < text.size() && uni::isWhiteSpaceProperty(text.base(i))) {
            ++i;
        }
        if (i >= text.size()) {
            return toks;
        }

        if (isNumberChar(text, i) || (isSeparator(text, i) && isNumberChar(text, i + 1))) {
            int64_t value = 0;
            if (!readDigits(text, i, value, nullptr)) {
                return std::nullopt;
            }
            if (isSeparator(text, i) && isNumberChar(text, i + 1)) {
                ++i;
                int64_t fraction = 0;
                int64_t scale = 1;
                if (!readDigits(text, i, fraction, &scale)) {
                    return std::nullopt;
                }
                auto shifted = mCheckedMul(value, scale);
                auto n = shifted ? mCheckedAdd(*shifted, fraction) : std::nullopt;
                if (!n) {
                    return std::nullopt;
                }
                toks.push_back(MTok::number(*n, scale));
            } else {
                toks.push_back(MTok::number(value, 1));
            }
            continue;
        }

        // The table's characters are their own canonical forms.
        const std::u32string c = uni::toNfd(text.at(i));
        bool single = false;
        for (const SingleToken& s : kSingles) {
            if (c == s.text) {
                toks.push_back(MTok::of(s.kind));
                ++i;
                single = true;
                break;
            }
        }
        if (single) {
            continue;
        }

        if (uni::isLetter(text.base(i))) {
            const size_t start = i;
            while (i < text.size() && uni::isLetter(text.base(i))) {
                ++i;
            }
            const std::u32string word = uni::toNfd(uni::toLower(text.mid(start, i).scalars()));
            if (word == U"pi") {
                toks.push_back(MTok::of(MTok::Kind::pi));
            } else if (word == U"sqrt") {
                toks.push_back(MTok::of(MTok::Kind::sqrt));
            } else {
                return std::nullopt;
            }
            continue;
        }
        return std::nullopt;
    }
}

std::optional<std::vector<MTok>> mLex(std::string_view text) {
    return mLex(UniText::fromUtf8(text));
}

} // namespace qb
