#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reading and writing UTF-8 one scalar at a time, with the program's one rule for bytes that
// are not UTF-8: each maximal subpart of an ill-formed sequence reads as one U+FFFD. A maximal
// subpart is the longest run of bytes that starts a well-formed sequence without completing
// it, or else the single byte at hand. So "\xE2\x82" cut short before a letter is one U+FFFD,
// while an overlong form ("\xC1\x81"), an encoded surrogate ("\xED\xA0\x80"), a value past
// U+10FFFF and a lone continuation byte give one U+FFFD per byte. This is the practice the
// Unicode Standard recommends (ICU's and the browsers'). Every reader of UTF-8 in the program
// goes through here, so a text counted in one place (UTF-16 positions for speech) is the text
// written in another (the page's JSON).
namespace qb {

constexpr char32_t kReplacementCharacter = U'\uFFFD';
// The same in UTF-8, as a writer puts it in place of an ill-formed subpart.
inline constexpr char kReplacementBytes[] = "\xEF\xBF\xBD";

struct Utf8Scalar {
    char32_t value;     // U+FFFD for an ill-formed subpart
    std::size_t length; // bytes read, at least 1
};

namespace utf8_detail {
// The paths past ASCII, where ICU does the work.
Utf8Scalar multiByteScalarAt(std::string_view text, std::size_t at);
void appendMultiByte(std::string& out, char32_t scalar);
} // namespace utf8_detail

// The scalar that starts at byte `at` (below text.size()) and the bytes it takes.
inline Utf8Scalar utf8ScalarAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    return utf8_detail::multiByteScalarAt(text, at);
}

// Whether the two bytes at `at` are a well-formed scalar of two bytes (the letters of most
// European languages): a writer copies those as they are without asking for the scalar.
inline bool twoByteScalarAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    return lead >= 0xC2 && lead <= 0xDF && at + 1 < text.size() &&
           (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80;
}

// Appends the UTF-8 form of a scalar; a surrogate or a value past U+10FFFF is written as
// U+FFFD.
inline void appendUtf8(std::string& out, char32_t scalar) {
    if (scalar < 0x80)
        out.push_back(static_cast<char>(scalar));
    else
        utf8_detail::appendMultiByte(out, scalar);
}

// How many scalars the text reads as, each ill-formed subpart counting as one.
std::size_t utf8ScalarCount(std::string_view text);

// The bytes of the text's first `scalars` scalars; the whole text when it has no more.
std::string_view utf8Prefix(std::string_view text, std::size_t scalars);

} // namespace qb
