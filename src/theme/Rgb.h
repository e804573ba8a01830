#pragma once

#include <cstdint>

namespace qb {

// A theme colour: 24 bits as 0xRRGGBB. Bits above the low 24 are ignored.
struct Rgb {
    std::uint32_t hex = 0;

    constexpr int red() const { return static_cast<int>((hex >> 16) & 0xFF); }
    constexpr int green() const { return static_cast<int>((hex >> 8) & 0xFF); }
    constexpr int blue() const { return static_cast<int>(hex & 0xFF); }

    friend constexpr bool operator==(Rgb a, Rgb b) {
        return (a.hex & 0xFFFFFF) == (b.hex & 0xFFFFFF);
    }
};

constexpr Rgb rgbOf(int red, int green, int blue) {
    return Rgb{(static_cast<std::uint32_t>(red & 0xFF) << 16) |
               (static_cast<std::uint32_t>(green & 0xFF) << 8) |
               static_cast<std::uint32_t>(blue & 0xFF)};
}

// An opaque sRGB colour with components from 0 to 1.
struct Srgb {
    double red = 0;
    double green = 0;
    double blue = 0;
};

constexpr Srgb toSrgb(Rgb c) {
    return Srgb{c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0};
}

// Relative luminance (WCAG, with the 0.03928 threshold): 0 for black, 1 for white.
double luminance(Rgb c);

// (lighter + 0.05) / (darker + 0.05) of two luminances.
double contrastRatio(double l1, double l2);

// Channel-wise blend from a (t = 0) toward b (t = 1); t beyond 1 extrapolates. Channels
// round half away from zero and are kept within 0...255.
Rgb mix(Rgb a, Rgb b, double t);

} // namespace qb
