#include "ui/Color.h"

#include "platform/Hex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace qb::ui {

namespace {

std::string alphaText(double alpha) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.3g", std::clamp(alpha, 0.0, 1.0));
    return buffer;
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
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "rgba(%d,%d,%d,%s)", m_red, m_green, m_blue,
                  alphaText(m_alpha).c_str());
    return buffer;
}

} // namespace qb::ui
