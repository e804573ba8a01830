#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Learner and content text seen as a user sees it: Unicode scalars grouped into characters
// (extended grapheme clusters). Two characters or texts are equal when they are canonically
// equivalent. The Unicode tables behind this live in UniText.cpp only.
namespace qb {

// Character classes of single scalars.
namespace uni {

// General category Z (Zs, Zl, Zp) plus U+000A to U+000D and U+0085.
bool isWhitespaceOrNewline(char32_t c);
// General category Zs plus U+0009: what trimming removes.
bool isBlank(char32_t c);
// General categories L, M and N.
bool isAlphanumeric(char32_t c);
// General categories Cc and Cf: control characters and invisible format characters (bidi
// overrides, zero-width joiners, ...).
bool isControlOrFormat(char32_t c);
// The Unicode White_Space property.
bool isWhiteSpaceProperty(char32_t c);
// General category L.
bool isLetter(char32_t c);
// Any Unicode numeric value (decimal digits, superscripts, vulgar fractions, Roman numerals).
bool hasNumericValue(char32_t c);
// The value of a decimal digit (general category Nd) of any script; -1 for anything else.
int decimalDigitValue(char32_t c);

// Full Unicode lowercase mapping, independent of the locale.
std::u32string toLower(std::u32string_view s);
// Full Unicode uppercase mapping, independent of the locale ("ß" becomes "SS").
std::u32string toUpper(std::u32string_view s);
// Full default case folding, for comparing texts without regard to letter case.
std::u32string foldCase(std::u32string_view s);
// Canonical decomposition (NFD).
std::u32string toNfd(std::u32string_view s);
// Canonical equivalence of two scalar sequences.
bool canonicallyEqual(std::u32string_view a, std::u32string_view b);

// Ill-formed UTF-8 becomes U+FFFD, so every byte string is a text.
std::u32string decodeUtf8(std::string_view s);
std::string encodeUtf8(std::u32string_view s);

} // namespace uni

class UniText {
public:
    UniText() = default;
    explicit UniText(std::u32string scalars);
    static UniText fromUtf8(std::string_view s) { return UniText(uni::decodeUtf8(s)); }

    // Number of characters.
    size_t size() const { return m_bounds.empty() ? 0 : m_bounds.size() - 1; }
    bool empty() const { return size() == 0; }
    std::u32string_view at(size_t i) const;
    // The first scalar of character i: a character's class is that of its base scalar.
    char32_t base(size_t i) const { return m_scalars[m_bounds[i]]; }
    std::u32string_view scalars() const { return m_scalars; }
    std::string utf8() const { return uni::encodeUtf8(m_scalars); }

    // Characters [from, to), keeping this text's character boundaries.
    UniText mid(size_t from, size_t to) const;
    UniText mid(size_t from) const { return mid(from, size()); }

    // Whether character i is canonically equivalent to the character `c`.
    bool charIs(size_t i, std::u32string_view c) const;
    bool startsWith(const UniText& prefix) const;
    bool endsWith(const UniText& suffix) const;
    bool contains(std::u32string_view c) const;
    // Pieces between the characters equal to `separator`.
    std::vector<UniText> split(std::u32string_view separator, bool dropEmpty) const;
    // Without the characters of the blank set at either end.
    UniText trimmedBlanks() const;

    bool operator==(const UniText& other) const {
        return uni::canonicallyEqual(m_scalars, other.m_scalars);
    }

private:
    UniText(std::u32string scalars, std::vector<uint32_t> bounds)
        : m_scalars(std::move(scalars)), m_bounds(std::move(bounds)) {}

    std::u32string m_scalars;
    // Start of every character, then the end of the text; empty for the empty text.
    std::vector<uint32_t> m_bounds;
};

} // namespace qb
