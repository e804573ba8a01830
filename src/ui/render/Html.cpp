#include "ui/render/Html.h"

#include "platform/Hex.h"
#include "platform/Utf8.h"
#include "ui/render/Identity.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace qb::ui {

namespace {

constexpr char replacement[] = "\xEF\xBF\xBD";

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
    while (i < n) {
        auto const c = static_cast<unsigned char>(text[i]);
        if (!htmlSpecial[c]) {
            ++i;
            continue;
        }
        out.append(text.data() + start, i - start);
        if (c >= 0x80) {
            Utf8Scalar const scalar = utf8ScalarAt(text, i);
            if (scalar.value == kReplacementCharacter)
                out += replacement;
            else
                out.append(text.data() + i, scalar.length);
            i += scalar.length;
            start = i;
            continue;
        }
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

void appendJsonString(std::string& out, std::string_view text) {
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    size_t const n = text.size();
    size_t start = 0;
    size_t i = 0;
    while (i < n) {
        auto const c = static_cast<unsigned char>(text[i]);
        if (!jsonSpecial[c]) {
            ++i;
            continue;
        }
        out.append(text.data() + start, i - start);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += toHex(std::array<std::uint8_t, 1>{c});
            }
            ++i;
        } else {
            Utf8Scalar const scalar = utf8ScalarAt(text, i);
            if (scalar.value == kReplacementCharacter)
                out += replacement;
            else if (scalar.value == U'\u2028' || scalar.value == U'\u2029')
                // U+2028 and U+2029 are valid JSON but end lines in older script parsers.
                out += scalar.value == U'\u2028' ? "\\u2028" : "\\u2029";
            else
                out.append(text.data() + i, scalar.length);
            i += scalar.length;
        }
        start = i;
    }
    out.append(text.data() + start, n - start);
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
    char buffer[14];
    int n = 0;
    do {
        buffer[n++] = digits[identity & 31];
        identity >>= 5;
    } while (identity);
    out += 'q';
    while (n)
        out += buffer[--n];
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

void appendNumber(std::string& out, double v) {
    if (!std::isfinite(v))
        v = 0;
    char buffer[32];
    if (v == std::trunc(v) && std::abs(v) < 1e15) {
        auto const r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(v));
        out.append(buffer, r.ptr);
        return;
    }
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
