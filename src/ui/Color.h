#pragma once

#include <cstdint>
#include <string>

namespace qb::ui {

// A colour as the page draws it: an sRGB value with alpha, or one of the styles that follow the
// surrounding foreground (primary, secondary, tertiary) or the tint.
class Color {
public:
    enum class Kind : std::uint8_t { rgba, primary, secondary, tertiary, tint };

    constexpr Color() = default; // fully transparent

    // 0xRRGGBB, as the theme's 24-bit colour values are written.
    static constexpr Color rgb(std::uint32_t hex, double alpha = 1) {
        return Color(Kind::rgba, static_cast<std::uint8_t>((hex >> 16) & 0xFF),
                     static_cast<std::uint8_t>((hex >> 8) & 0xFF),
                     static_cast<std::uint8_t>(hex & 0xFF), alpha);
    }
    static constexpr Color rgba(int red, int green, int blue, double alpha = 1) {
        return Color(Kind::rgba, clampChannel(red), clampChannel(green), clampChannel(blue), alpha);
    }
    // Components from 0 to 1.
    static Color srgb(double red, double green, double blue, double alpha = 1);

    static const Color clear, white, black, primary, secondary, tertiary, tint;

    // The same colour with its alpha multiplied by `factor`.
    constexpr Color opacity(double factor) const {
        Color c = *this;
        c.m_alpha = m_alpha * factor;
        return c;
    }

    constexpr Kind kind() const { return m_kind; }
    constexpr int red() const { return m_red; }
    constexpr int green() const { return m_green; }
    constexpr int blue() const { return m_blue; }
    constexpr double alpha() const { return m_alpha; }
    constexpr std::uint32_t hex() const {
        return (static_cast<std::uint32_t>(m_red) << 16) |
               (static_cast<std::uint32_t>(m_green) << 8) | m_blue;
    }

    // The CSS value: #rrggbb, rgba(...), or an expression over currentColor and the tint.
    std::string css() const;

    friend constexpr bool operator==(const Color&, const Color&) = default;

private:
    constexpr Color(Kind kind, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                    double alpha)
        : m_kind(kind), m_red(red), m_green(green), m_blue(blue), m_alpha(alpha) {}
    static constexpr std::uint8_t clampChannel(int v) {
        return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }

    Kind m_kind = Kind::rgba;
    std::uint8_t m_red = 0;
    std::uint8_t m_green = 0;
    std::uint8_t m_blue = 0;
    double m_alpha = 0;
};

inline constexpr Color Color::clear{};
inline constexpr Color Color::white = Color::rgb(0xFFFFFF);
inline constexpr Color Color::black = Color::rgb(0x000000);
inline constexpr Color Color::primary{Color::Kind::primary, 0, 0, 0, 1};
inline constexpr Color Color::secondary{Color::Kind::secondary, 0, 0, 0, 1};
inline constexpr Color Color::tertiary{Color::Kind::tertiary, 0, 0, 0, 1};
inline constexpr Color Color::tint{Color::Kind::tint, 0, 0, 0, 1};

} // namespace qb::ui
