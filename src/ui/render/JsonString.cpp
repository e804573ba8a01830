#include "platform/Utf8.h"
#include "ui/render/ByteWords.h"
#include "ui/render/Html.h"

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

// The output is written through a pointer into room made ahead, not appended a byte at a time.
// The room holds the text with a quarter more for escapes, and grows, rarely, only when an
// escape would leave less than the rest of the text needs copied plain: room made for the
// widest escape of every byte would be zeroed six times over for nothing. A word of input is
// stored whole and the pointer moved past its plain bytes only, so a short run between two
// quotes costs one store, not a copy call.
void appendJsonString(std::string& out, std::string_view text) {
    constexpr size_t widest = 6; // "\u001f" for one byte
    // Room kept past the rest of the text: a word stored whole of which fewer bytes were plain
    // (8) and an escape's growth over the byte it replaces (5), with some to spare.
    constexpr size_t slack = 32;
    out += '"';
    const char* const bytes = text.data();
    size_t const n = text.size();
    size_t i = 0;
    size_t const start = out.size();
    out.resize(start + n + n / 4 + slack);
    char* p = out.data() + start;
    char* limit = out.data() + out.size();
    while (i < n) {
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
        if (static_cast<size_t>(limit - p) < n - i + slack) {
            // Room for the widest escape of every byte left: the room never grows again.
            size_t const written = static_cast<size_t>(p - out.data());
            out.resize(written + (n - i) * widest + slack);
            p = out.data() + written;
            limit = out.data() + out.size();
        }
        p = writeSpecial(p, text, i);
    }
    out.resize(static_cast<size_t>(p - out.data()));
    out += '"';
}

} // namespace qb::ui
