#include "core/answers/MathAnswer.h"

#include "core/answers/MParse.h"
#include "platform/UniText.h"

#include <array>
#include <cmath>

namespace qb {

namespace {

struct Fold {
    char32_t letter;
    char32_t plain;
};

constexpr std::array<Fold, 27> kFolds{{
    {U'á', U'a'}, {U'à', U'a'}, {U'ä', U'a'}, {U'â', U'a'}, {U'č', U'c'}, {U'ć', U'c'},
    {U'ď', U'd'}, {U'é', U'e'}, {U'ě', U'e'}, {U'ë', U'e'}, {U'ê', U'e'}, {U'í', U'i'},
    {U'ï', U'i'}, {U'ň', U'n'}, {U'ó', U'o'}, {U'ö', U'o'}, {U'ô', U'o'}, {U'ř', U'r'},
    {U'š', U's'}, {U'ś', U's'}, {U'ť', U't'}, {U'ú', U'u'}, {U'ů', U'u'}, {U'ü', U'u'},
    {U'ý', U'y'}, {U'ž', U'z'}, {U'ź', U'z'},
}};

// Every letter of the table is at or above U+00C0, where canonical forms start to differ.
constexpr char32_t kFirstFoldable = 0xC0;

constexpr double kTolerance = 0.0005;
constexpr double kRootTolerance = 0.001;

std::u32string foldScalars(const UniText& text) {
    const UniText lowered(uni::toLower(text.scalars()));
    std::u32string out;
    out.reserve(lowered.scalars().size());
    for (size_t i = 0; i < lowered.size(); ++i) {
        const std::u32string_view c = lowered.at(i);
        bool folded = false;
        if (c.size() > 1 || c[0] >= kFirstFoldable) {
            for (const Fold& f : kFolds) {
                if (uni::canonicallyEqual(c, std::u32string_view(&f.letter, 1))) {
                    out.push_back(f.plain);
                    folded = true;
                    break;
                }
            }
        }
        if (folded) {
            continue;
        }
        const char32_t base = lowered.base(i);
        if (uni::isLetter(base) || uni::hasNumericValue(base)) {
            out.append(c);
        }
    }
    return out;
}

std::optional<std::vector<UniText>> splitItems(const UniText& input) {
    const UniText text = input.trimmedBlanks();
    if (text.empty()) {
        return std::nullopt;
    }
    const bool semicolons = text.contains(U";");
    std::vector<UniText> items;
    size_t start = 0;
    size_t i = 0;
    while (i <= text.size()) {
        size_t separatorLength = 0;
        if (i < text.size()) {
            if (semicolons && text.charIs(i, U";")) {
                separatorLength = 1;
            } else if (!semicolons && i + 1 < text.size() && text.charIs(i, U",") &&
                       text.charIs(i + 1, U" ")) {
                separatorLength = 2;
            }
        }
        if (i == text.size() || separatorLength > 0) {
            const bool atEnd = i == text.size();
            UniText piece = text.mid(start, i).trimmedBlanks();
            if (piece.empty()) {
                // A separator at the very end closes the list without an empty item.
                if (!(atEnd && start == text.size() && start > 0)) {
                    return std::nullopt;
                }
            } else {
                items.push_back(std::move(piece));
            }
            if (atEnd) {
                break;
            }
            i += separatorLength;
            start = i;
            continue;
        }
        ++i;
    }
    if (items.empty()) {
        return std::nullopt;
    }
    return items;
}

std::optional<std::vector<MTerm>> readAll(const std::vector<UniText>& items) {
    std::vector<MTerm> values;
    values.reserve(items.size());
    for (const UniText& item : items) {
        auto value = mParseTerm(item);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

bool sameFields(const MTerm& x, const MTerm& y) {
    return x.a == y.a && x.b == y.b && x.rad == y.rad && x.p == y.p;
}

// Wide enough for the cross products of two 64-bit fractions.
__extension__ typedef __int128 Wide;

// |x − y| ≤ 1/divisor, exactly, for two fractions with positive denominators.
bool rationalWithin(MFrac x, MFrac y, Wide divisor) {
    const Wide numerator = static_cast<Wide>(x.n) * y.d - static_cast<Wide>(y.n) * x.d;
    const Wide denominator = static_cast<Wide>(x.d) * y.d;
    if (denominator <= 0) {
        return false;
    }
    const Wide magnitude = numerator < 0 ? -numerator : numerator;
    // |num| / den ≤ 1 / divisor  ⇔  |num| ≤ ⌊den / divisor⌋ for whole numbers.
    return magnitude <= denominator / divisor;
}

double evaluate(const MTerm& t) {
    double value = static_cast<double>(t.a.n) / static_cast<double>(t.a.d);
    if (t.b.n != 0 && t.rad >= 1) {
        value += static_cast<double>(t.b.n) / static_cast<double>(t.b.d) *
                 std::sqrt(static_cast<double>(t.rad));
    }
    return value;
}

bool wordAnswerOk(const UniText& body, const UniText& input) {
    const std::u32string given = uni::toNfd(foldScalars(input));
    for (const UniText& piece : body.split(U"|", true)) {
        if (uni::toNfd(foldScalars(piece)) == given) {
            return true;
        }
    }
    return false;
}

bool listAnswerOk(const UniText& body, const UniText& input, bool ordered) {
    auto expectedItems = splitItems(body);
    auto inputItems = splitItems(input);
    if (!expectedItems || !inputItems || expectedItems->size() != inputItems->size()) {
        return false;
    }
    auto expected = readAll(*expectedItems);
    if (!expected) {
        return false;
    }
    auto given = readAll(*inputItems);
    if (!given) {
        return false;
    }
    if (ordered) {
        for (size_t i = 0; i < expected->size(); ++i) {
            if (!mClose((*expected)[i], (*given)[i])) {
                return false;
            }
        }
        return true;
    }
    // Greedy: each expected value takes an unused exact match first, else the first unused
    // close one, and never gives it up.
    std::vector<bool> used(given->size(), false);
    for (const MTerm& want : *expected) {
        size_t chosen = given->size();
        for (size_t j = 0; j < given->size() && chosen == given->size(); ++j) {
            if (!used[j] && sameFields(want, (*given)[j])) {
                chosen = j;
            }
        }
        for (size_t j = 0; j < given->size() && chosen == given->size(); ++j) {
            if (!used[j] && mClose(want, (*given)[j])) {
                chosen = j;
            }
        }
        if (chosen == given->size()) {
            return false;
        }
        used[chosen] = true;
    }
    return true;
}

} // namespace

bool mClose(const MTerm& x, const MTerm& y) {
    if (!x.ok || !y.ok) {
        return false;
    }
    if (sameFields(x, y)) {
        return true;
    }
    if (x.hasPi() || y.hasPi()) {
        return false;
    }
    const bool rooted = x.b.n != 0 || y.b.n != 0;
    // With equal root parts the difference is rational: compare it exactly, so a difference
    // of exactly the tolerance passes whatever the rounding of doubles would say.
    if (x.b == y.b && x.rad == y.rad) {
        return rationalWithin(x.a, y.a, rooted ? 1000 : 2000);
    }
    return std::fabs(evaluate(x) - evaluate(y)) <= (rooted ? kRootTolerance : kTolerance);
}

std::string mFold(std::string_view text) {
    return uni::encodeUtf8(foldScalars(UniText::fromUtf8(text)));
}

std::optional<std::vector<std::string>> mSplit(std::string_view text) {
    auto items = splitItems(UniText::fromUtf8(text));
    if (!items) {
        return std::nullopt;
    }
    std::vector<std::string> out;
    out.reserve(items->size());
    for (const UniText& item : *items) {
        out.push_back(item.utf8());
    }
    return out;
}

bool mathAnswerOk(std::optional<std::string_view> expectedText,
                  std::optional<std::string_view> inputText) {
    if (!expectedText || !inputText) {
        return false;
    }
    const UniText expected = UniText::fromUtf8(*expectedText).trimmedBlanks();
    const UniText input = UniText::fromUtf8(*inputText);

    static const UniText kWord(U"word:");
    static const UniText kSet(U"set:");
    static const UniText kPair(U"pair:");
    static const UniText kNum(U"num:");
    if (expected.startsWith(kWord)) {
        return wordAnswerOk(expected.mid(kWord.size()), input);
    }
    if (expected.startsWith(kSet)) {
        return listAnswerOk(expected.mid(kSet.size()), input, false);
    }
    if (expected.startsWith(kPair)) {
        return listAnswerOk(expected.mid(kPair.size()), input, true);
    }
    const UniText body = expected.startsWith(kNum) ? expected.mid(kNum.size()) : expected;
    auto want = mParseTerm(body);
    if (!want) {
        return false;
    }
    auto given = mParseTerm(input);
    return given && mClose(*want, *given);
}

} // namespace qb
