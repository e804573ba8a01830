#include "ui/Color.h"

#include "platform/Hex.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace qb::ui {

namespace {

// Formats as printf's "%.3g" does (to_chars with a precision is specified to), without the
// cost of a formatted print: colours are written for many elements on every render.
void appendAlpha(std::string& out, double alpha) {
    char buffer[16];
    auto const r = std::to_chars(buffer, buffer + sizeof buffer, std::clamp(alpha, 0.0, 1.0),
                                 std::chars_format::general, 3);
    out.append(buffer, r.ptr);
}

void appendChannel(std::string& out, int channel) {
    char buffer[4];
    auto const r = std::to_chars(buffer, buffer + sizeof buffer, channel);
    out.append(buffer, r.ptr);
}

int percent(double alpha) {
    return static_cast<int>(std::lround(std::clamp(alpha, 0.0, 1.0) * 100));
}

// A following style drawn with less than full alpha mixes with transparency.
std::string faded(const char* base, double alpha) {
    if (alpha >= 1)
        return base;
    return "color-mix(in srgb," + std::string(base) + " " + std::to_string(percent(alpha)) +
           "%,transparent)";
}

} // namespace

Color Color::srgb(double red, double green, double blue, double alpha) {
    auto channel = [](double v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return rgba(channel(red), channel(green), channel(blue), alpha);
}

std::string Color::css() const {
    switch (m_kind) {
    case Kind::primary:
        return faded("currentColor", m_alpha);
    case Kind::secondary:
        return faded("currentColor", 0.6 * m_alpha);
    case Kind::tertiary:
        return faded("currentColor", 0.3 * m_alpha);
    case Kind::tint:
        return faded("var(--tint)", m_alpha);
    case Kind::rgba:
        break;
    }
    if (m_alpha >= 1) {
        return '#' + toHex(std::array{m_red, m_green, m_blue});
    }
    std::string out;
    out.reserve(32);
    out += "rgba(";
    appendChannel(out, m_red);
    out += ',';
    appendChannel(out, m_green);
    out += ',';
    appendChannel(out, m_blue);
    out += ',';
    appendAlpha(out, m_alpha);
    out += ')';
    return out;
}

} // namespace qb::ui
