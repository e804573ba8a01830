#include "ui/render/Html.h"

#include "platform/Utf8.h"
#include "ui/render/ByteWords.h"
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

using words::byteEquals;
using words::highBits;
using words::zeroByte;

// Where the first byte at or after `at` for which `special` holds is (or text.size()).
template <typename WordSpecial, typename ByteTable>
size_t plainRunEnd(std::string_view text, size_t at, WordSpecial wordSpecial,
                   const ByteTable& special) {
    size_t const n = text.size();
    while (at + 8 <= n && !wordSpecial(words::at(text.data() + at)))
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
                out += kReplacementBytes;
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
char* writeElementId(char* to, std::uint64_t identity) {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuv";
    int length = 1;
    for (std::uint64_t rest = identity >> 5; rest; rest >>= 5)
        ++length;
    *to = 'q';
    char* const end = to + 1 + length;
    for (char* p = end; p != to + 1; identity >>= 5)
        *--p = digits[identity & 31];
    return end;
}

void appendElementId(std::string& out, std::uint64_t identity) {
    char buffer[kElementIdMax];
    out.append(buffer, writeElementId(buffer, identity));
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
