#include "ui/render/Html.h"

#include "platform/Utf8.h"
#include "ui/render/Identity.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qb::ui {

namespace {

constexpr char replacement[] = "\xEF\xBF\xBD";

// Eight bytes at a time: most text and markup has long runs that need no escaping, and a word
// of them is passed over with a few operations instead of a lookup per byte.
constexpr std::uint64_t ones = 0x0101010101010101ull;
constexpr std::uint64_t highBits = 0x8080808080808080ull;

std::uint64_t wordAt(std::string_view text, size_t at) {
    std::uint64_t v;
    std::memcpy(&v, text.data() + at, sizeof v);
    return v;
}

// Non-zero when a byte of `v` is zero (exact as a truth value).
constexpr std::uint64_t zeroByte(std::uint64_t v) {
    return (v - ones) & ~v & highBits;
}

constexpr std::uint64_t byteEquals(std::uint64_t v, unsigned char c) {
    return zeroByte(v ^ (ones * c));
}

// Where the first byte at or after `at` for which `special` holds is (or text.size()).
template <typename WordSpecial, typename ByteTable>
size_t plainRunEnd(std::string_view text, size_t at, WordSpecial wordSpecial,
                   const ByteTable& special) {
    size_t const n = text.size();
    while (at + 8 <= n && !wordSpecial(wordAt(text, at)))
        at += 8;
    while (at < n && !special[static_cast<unsigned char>(text[at])])
        ++at;
    return at;
}

} // namespace

// Bytes that need more than a copy: markup characters, NUL and the start of multi-byte UTF-8.
constexpr std::array<bool, 256> htmlSpecial = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : {'&', '<', '>', '"', '\'', '\0'})
        t[c] = true;
    for (int c = 0x80; c < 256; ++c)
        t[static_cast<size_t>(c)] = true;
    return t;
}();

// Whether the two bytes at `at` are a well-formed scalar of two bytes (the letters of most
// European languages): those are copied as they are without asking the general decoder.
bool twoByteScalarAt(std::string_view text, size_t at) {
    auto const lead = static_cast<unsigned char>(text[at]);
    return lead >= 0xC2 && lead <= 0xDF && at + 1 < text.size() &&
           (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80;
}

void appendEscapedHtml(std::string& out, std::string_view text) {
    size_t const n = text.size();
    size_t start = 0;
    size_t i = 0;
    auto const wordSpecial = [](std::uint64_t v) {
        return ((v & highBits) | zeroByte(v) | byteEquals(v, '&') | byteEquals(v, '<') |
                byteEquals(v, '>') | byteEquals(v, '"') | byteEquals(v, '\'')) != 0;
    };
    while (i < n) {
        i = plainRunEnd(text, i, wordSpecial, htmlSpecial);
        if (i == n)
            break;
        auto const c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // Well-formed UTF-8 stays in the run being copied; only an ill-formed part ends it.
            if (twoByteScalarAt(text, i)) {
                i += 2;
                continue;
            }
            Utf8Scalar const scalar = utf8ScalarAt(text, i);
            if (scalar.value == kReplacementCharacter) {
                out.append(text.data() + start, i - start);
                out += replacement;
                start = i + scalar.length;
            }
            i += scalar.length;
            continue;
        }
        out.append(text.data() + start, i - start);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default: // NUL is dropped
            break;
        }
        ++i;
        start = i;
    }
    out.append(text.data() + start, n - start);
}

std::string escapeHtml(std::string_view text) {
    std::string out;
    appendEscapedHtml(out, text);
    return out;
}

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

// The output is written through a pointer into room made for a block of input at its widest
// (six bytes for one), and cut to what was written after the block: one size check per block
// instead of one per escape.
void appendJsonString(std::string& out, std::string_view text) {
    constexpr size_t block = 1024;
    constexpr size_t widest = 6;      // "\u001f" for one byte
    constexpr size_t straddling = 24; // a scalar begun in a block may end up to 3 bytes past it
    static constexpr char hexDigits[] = "0123456789abcdef";
    auto const wordSpecial = [](std::uint64_t v) {
        // Bytes below 0x20 are those whose top three bits are all clear.
        std::uint64_t const control = zeroByte(v & (ones * 0xE0));
        return ((v & highBits) | control | byteEquals(v, '"') | byteEquals(v, '\\')) != 0;
    };
    out += '"';
    size_t const n = text.size();
    size_t i = 0;
    while (i < n) {
        size_t const end = std::min(n, i + block);
        size_t const at = out.size();
        out.resize(at + (end - i) * widest + straddling);
        char* p = out.data() + at;
        std::string_view const part = text.substr(0, end);
        while (i < end) {
            size_t const run = i;
            i = plainRunEnd(part, i, wordSpecial, jsonSpecial);
            std::memcpy(p, text.data() + run, i - run);
            p += i - run;
            if (i == end)
                break;
            auto const c = static_cast<unsigned char>(text[i]);
            if (c == '"' || c == '\\') {
                *p++ = '\\';
                *p++ = static_cast<char>(c);
                ++i;
            } else if (c < 0x20) {
                *p++ = '\\';
                if (c == '\n') {
                    *p++ = 'n';
                } else if (c == '\r') {
                    *p++ = 'r';
                } else if (c == '\t') {
                    *p++ = 't';
                } else {
                    std::memcpy(p, "u00", 3);
                    p[3] = hexDigits[c >> 4];
                    p[4] = hexDigits[c & 15];
                    p += 5;
                }
                ++i;
            } else if (twoByteScalarAt(text, i)) {
                std::memcpy(p, text.data() + i, 2);
                p += 2;
                i += 2;
            } else {
                Utf8Scalar const scalar = utf8ScalarAt(text, i);
                if (scalar.value == kReplacementCharacter) {
                    std::memcpy(p, replacement, 3);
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
            }
        }
        out.resize(static_cast<size_t>(p - out.data()));
    }
    out += '"';
}

std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed ^ (bytes.size() * 0x9E3779B97F4A7C15ull);
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t v;
        std::memcpy(&v, bytes.data() + i, 8);
        h = (h ^ v) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    std::uint64_t tail = 0;
    if (i < bytes.size())
        std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return mixIdentity(h, 0);
}

// Base 32 with the digits 0-9 and a-v: shifts instead of divisions.
void appendElementId(std::string& out, std::uint64_t identity) {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuv";
    char buffer[14]; // "q" and at most 13 digits of 5 bits
    char* p = buffer + sizeof buffer;
    do {
        *--p = digits[identity & 31];
        identity >>= 5;
    } while (identity);
    *--p = 'q';
    out.append(p, buffer + sizeof buffer);
}

std::string elementId(std::uint64_t identity) {
    std::string out;
    appendElementId(out, identity);
    return out;
}

bool parseElementId(std::string_view text, std::uint64_t& identity) {
    if (text.size() < 2 || text.size() > 14 || text[0] != 'q')
        return false;
    std::uint64_t value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        char const c = text[i];
        std::uint64_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'v')
            digit = static_cast<std::uint64_t>(c - 'a' + 10);
        else
            return false;
        if (value >> 59)
            return false;
        value = (value << 5) | digit;
    }
    identity = value;
    return true;
}

namespace {

// A number between 0.1 and 10000 (either sign) written with four significant digits exactly as
// the general format writes it, in integer steps: the sizes and fractions views use are nearly
// all such numbers, and the general formatter costs several times as much. False for any other
// number, and for one that rounds up to 10000 (which the general format writes otherwise).
bool appendFourDigits(std::string& out, double v) {
    double const a = std::abs(v);
    if (!(a >= 0.1 && a < 10000))
        return false;
    int const decimals = a < 1 ? 4 : a < 10 ? 3 : a < 100 ? 2 : a < 1000 ? 1 : 0;
    static constexpr std::uint64_t fives[] = {1, 5, 25, 125, 625};
    static constexpr std::uint32_t tens[] = {1, 10, 100, 1000, 10000};
    // a = mantissa * 2^exponent exactly, so a * 10^decimals = mantissa * 5^decimals *
    // 2^(exponent + decimals), whose integer part and rest are exact in 64 bits (53 + 10).
    auto const bits = std::bit_cast<std::uint64_t>(a);
    std::uint64_t const mantissa =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    int const exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1075;
    int const shift = -(exponent + decimals);
    if (shift <= 0 || shift >= 64)
        return false;
    std::uint64_t const scaled = mantissa * fives[decimals];
    std::uint64_t digits = scaled >> shift;
    std::uint64_t const rest = scaled & ((std::uint64_t{1} << shift) - 1);
    std::uint64_t const half = std::uint64_t{1} << (shift - 1);
    // To the nearest, a tie to the even digit, as the general format rounds.
    if (rest > half || (rest == half && (digits & 1)))
        ++digits;
    if (digits >= 10000)
        return false;
    char buffer[16];
    char* end = buffer;
    if (v < 0)
        *end++ = '-';
    auto const whole = static_cast<std::uint32_t>(digits / tens[decimals]);
    auto fraction = static_cast<std::uint32_t>(digits % tens[decimals]);
    end = std::to_chars(end, buffer + sizeof buffer, whole).ptr;
    if (fraction != 0) {
        int places = decimals;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        *end++ = '.';
        for (int i = places - 1; i >= 0; --i) {
            end[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        end += places;
    }
    out.append(buffer, end);
    return true;
}

} // namespace

void appendNumber(std::string& out, double v) {
    if (!std::isfinite(v))
        v = 0;
    char buffer[32];
    if (v == std::trunc(v) && std::abs(v) < 1e15) {
        auto const r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(v));
        out.append(buffer, r.ptr);
        return;
    }
    if (appendFourDigits(out, v))
        return;
    auto const r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 4);
    out.append(buffer, r.ptr);
}

std::string numberText(double v) {
    std::string out;
    appendNumber(out, v);
    return out;
}

void Element::seal() {
    tagHash = hashBytes(open, 0x51);
    resealChildren();
}

void Element::resealChildren() {
    std::uint64_t b = hashBytes(inner, 0x52);
    b = hashBytes(close, b);
    for (auto const& child : children)
        b = mixIdentity(b, child->id);
    bodyHash = b;
    std::uint64_t t = mixIdentity(tagHash, bodyHash);
    for (auto const& child : children)
        t = mixIdentity(t, child->treeHash);
    treeHash = t;
}

void Element::appendHtml(std::string& out) const {
    out += open;
    out += inner;
    for (auto const& child : children)
        child->appendHtml(out);
    out += close;
}

std::string Element::html() const {
    std::string out;
    appendHtml(out);
    return out;
}

} // namespace qb::ui
