#include "platform/Utf8.h"
#include "ui/render/ByteWords.h"
#include "ui/render/Html.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace qb::ui {

namespace {

// Bytes JSON cannot carry as they are (controls, the quote, the backslash) and the start of
// multi-byte UTF-8, which is checked.
constexpr std::array<bool, 256> jsonSpecial = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[static_cast<size_t>(c)] = true;
    t['"'] = true;
    t['\\'] = true;
    for (int c = 0x80; c < 256; ++c)
        t[static_cast<size_t>(c)] = true;
    return t;
}();

// The high bit of each byte of `v` that `jsonSpecial` holds for, and of no other: the offset
// of the first is where the plain run ends. Markup has a quote every few bytes, so the run's
// length comes from the word itself rather than from a second pass over its bytes.
std::uint64_t jsonSpecialBytes(std::uint64_t v) {
    using namespace words;
    std::uint64_t const low = v & lowBits;
    // Seven bits below 0x20 do not carry into the high bit when 0x60 is added.
    std::uint64_t const control = ~(low + ones * 0x60) & highBits;
    return (v & highBits) | control | lowSevenEqual(low, '"') | lowSevenEqual(low, '\\');
}

// Writes the escape of the special byte at `i` (or, for UTF-8, the scalar it starts) at `p`;
// returns where the output ends, and moves `i` past what was read.
char* writeSpecial(char* p, std::string_view text, size_t& i) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    auto const c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
        p[0] = '\\';
        p[1] = static_cast<char>(c);
        ++i;
        return p + 2;
    }
    if (c < 0x20) {
        *p++ = '\\';
        ++i;
        switch (c) {
        case '\n':
            *p++ = 'n';
            return p;
        case '\r':
            *p++ = 'r';
            return p;
        case '\t':
            *p++ = 't';
            return p;
        default:
            std::memcpy(p, "u00", 3);
            p[3] = hexDigits[c >> 4];
            p[4] = hexDigits[c & 15];
            return p + 5;
        }
    }
    if (twoByteScalarAt(text, i)) {
        std::memcpy(p, text.data() + i, 2);
        i += 2;
        return p + 2;
    }
    Utf8Scalar const scalar = utf8ScalarAt(text, i);
    if (scalar.value == kReplacementCharacter) {
        std::memcpy(p, kReplacementBytes, 3);
        p += 3;
    } else if (scalar.value == U'\u2028' || scalar.value == U'\u2029') {
        // U+2028 and U+2029 are valid JSON but end lines in older script parsers.
        std::memcpy(p, scalar.value == U'\u2028' ? "\\u2028" : "\\u2029", 6);
        p += 6;
    } else {
        std::memcpy(p, text.data() + i, scalar.length);
        p += scalar.length;
    }
    i += scalar.length;
    return p;
}

} // namespace

// The output is written through a pointer into room made for a block of input at its widest
// (six bytes for one), and cut to what was written after the block: one size check per block
// instead of one per escape. A word of input is stored whole and the pointer moved past its
// plain bytes only, so a short run between two quotes costs one store, not a copy call.
void appendJsonString(std::string& out, std::string_view text) {
    constexpr size_t block = 1024;
    constexpr size_t widest = 6; // "\u001f" for one byte
    // Past a block's room: a word read across its end (7 bytes), the rest of a word stored
    // whole (8), a scalar begun in it (3).
    constexpr size_t slack = 24;
    out += '"';
    const char* const bytes = text.data();
    size_t const n = text.size();
    size_t i = 0;
    while (i < n) {
        size_t const end = std::min(n, i + block);
        size_t const at = out.size();
        out.resize(at + (end - i) * widest + slack);
        char* p = out.data() + at;
        while (i < end) {
            if (i + 8 <= n) {
                std::uint64_t const v = words::at(bytes + i);
                std::uint64_t const special = jsonSpecialBytes(v);
                words::store(p, v);
                if (!special) {
                    p += 8;
                    i += 8;
                    continue;
                }
                size_t const run = words::firstMarked(special);
                p += run;
                i += run;
            } else if (!jsonSpecial[static_cast<unsigned char>(bytes[i])]) {
                *p++ = bytes[i++];
                continue;
            }
            p = writeSpecial(p, text, i);
        }
        out.resize(static_cast<size_t>(p - out.data()));
    }
    out += '"';
}

} // namespace qb::ui
