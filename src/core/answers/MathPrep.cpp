#include "core/answers/MathPrep.h"

#include <array>
#include <vector>

namespace qb {

namespace {

struct BracketPair {
    std::u32string_view open;
    std::u32string_view close;
};

constexpr std::array<BracketPair, 3> kBrackets{{{U"(", U")"}, {U"[", U"]"}, {U"{", U"}"}}};
constexpr std::array<std::u32string_view, 7> kUnitWords{U"procenta", U"procent", U"cm", U"mm",
                                                        U"dm",       U"km",      U"m"};
constexpr std::array<std::u32string_view, 3> kTrailingSigns{U"°", U"%", U"."};
constexpr size_t kNoMatch = static_cast<size_t>(-1);

// Whether text[0, end) ends with `word` (lowercase ASCII) in any case, preceded by
// something other than a letter.
bool endsWithUnit(const UniText& text, size_t end, std::u32string_view word) {
    if (end <= word.size()) {
        return false;
    }
    const size_t start = end - word.size();
    for (size_t i = 0; i < word.size(); ++i) {
        const std::u32string_view c = text.at(start + i);
        const bool same = (c.size() == 1 && c[0] < 0x80)
                              ? (c[0] == word[i] || c[0] + (U'a' - U'A') == word[i])
                              : uni::canonicallyEqual(uni::toLower(c), word.substr(i, 1));
        if (!same) {
            return false;
        }
    }
    return !uni::isLetter(text.base(start - 1));
}

// For every opening bracket of `pair`, the index of the bracket that closes it.
std::vector<size_t> matchingBrackets(const UniText& text, const BracketPair& pair) {
    std::vector<size_t> match(text.size(), kNoMatch);
    std::vector<size_t> open;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.charIs(i, pair.open)) {
            open.push_back(i);
        } else if (text.charIs(i, pair.close) && !open.empty()) {
            match[open.back()] = i;
            open.pop_back();
        }
    }
    return match;
}

} // namespace

UniText mStripUnits(const UniText& input) {
    const UniText text = input.trimmedBlanks();
    size_t end = text.size();
    bool changed = true;
    while (changed && end > 0) {
        changed = false;
        const size_t last = end - 1;
        if (uni::isWhiteSpaceProperty(text.base(last))) {
            end = last;
            changed = true;
            continue;
        }
        for (std::u32string_view sign : kTrailingSigns) {
            if (text.charIs(last, sign)) {
                end = last;
                changed = true;
                break;
            }
        }
        if (changed) {
            continue;
        }
        for (std::u32string_view word : kUnitWords) {
            if (endsWithUnit(text, end, word)) {
                end -= word.size();
                changed = true;
                break;
            }
        }
    }
    return text.mid(0, end).trimmedBlanks();
}

UniText mPrep(const UniText& input) {
    const UniText text = input.trimmedBlanks();
    // A text counts as enclosed only when its first bracket is closed by its last character,
    // so "(1+2)-(3+4)" keeps its brackets. Matching once keeps deep nesting linear.
    std::array<std::vector<size_t>, kBrackets.size()> matches;
    size_t from = 0;
    size_t to = text.size();
    bool changed = true;
    while (changed && to - from > 1) {
        changed = false;
        for (size_t k = 0; k < kBrackets.size(); ++k) {
            if (!text.charIs(from, kBrackets[k].open) || !text.charIs(to - 1, kBrackets[k].close)) {
                continue;
            }
            if (matches[k].empty()) {
                matches[k] = matchingBrackets(text, kBrackets[k]);
            }
            if (matches[k][from] != to - 1) {
                continue;
            }
            ++from;
            --to;
            while (from < to && uni::isBlank(text.base(from))) {
                ++from;
            }
            while (to > from && uni::isBlank(text.base(to - 1))) {
                --to;
            }
            changed = true;
            break;
        }
    }
    return mStripUnits(text.mid(from, to)).trimmedBlanks();
}

std::string mStripUnits(std::string_view text) {
    return mStripUnits(UniText::fromUtf8(text)).utf8();
}

std::string mPrep(std::string_view text) {
    return mPrep(UniText::fromUtf8(text)).utf8();
}

} // namespace qb
