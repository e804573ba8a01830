#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qb::ui {

// The scalable text styles at the phone platform's default sizes.
enum class TextStyle : std::uint8_t {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    body,
    callout,
    subheadline,
    footnote,
    caption,
    caption2,
};

enum class FontWeight : std::uint8_t {
    ultraLight,
    thin,
    light,
    regular,
    medium,
    semibold,
    bold,
    heavy,
    black
};
enum class FontDesign : std::uint8_t { standard, serif, monospaced, rounded };

struct TextStyleMetrics {
    double size;
    double lineHeight;
    FontWeight weight;
};
TextStyleMetrics metricsOf(TextStyle style);
int cssWeight(FontWeight weight);

// A font: a text style or a point size, a weight, a design or a named family, and variants.
class Font {
public:
    static Font system(TextStyle style, FontDesign design = FontDesign::standard);
    static Font system(double size, FontWeight weight = FontWeight::regular,
                       FontDesign design = FontDesign::standard);
    // A family served by the shell (for example "Playfair Display"), falling back to the
    // system serif. `relativeTo` names the style the size scales with.
    static Font custom(std::string family, double size,
                       std::optional<TextStyle> relativeTo = std::nullopt);

    Font weight(FontWeight w) const;
    Font bold() const { return weight(FontWeight::bold); }
    Font italic() const;
    Font design(FontDesign d) const;
    Font monospacedDigit() const;
    Font liningFigures() const;

    std::optional<TextStyle> style() const { return m_style; }
    double size() const;
    double lineHeight() const;
    FontWeight resolvedWeight() const;
    FontDesign fontDesign() const { return m_design; }
    const std::string& family() const { return *m_family; }
    bool isItalic() const { return m_italic; }
    bool hasMonospacedDigits() const { return m_monospacedDigit; }
    bool hasLiningFigures() const { return m_lining; }

    // CSS declarations for this font, ending with ';'.
    std::string css() const;

    friend bool operator==(const Font& a, const Font& b) {
        return a.m_style == b.m_style && a.m_size == b.m_size && a.m_weight == b.m_weight &&
               a.m_design == b.m_design && a.m_family == b.m_family && a.m_italic == b.m_italic &&
               a.m_monospacedDigit == b.m_monospacedDigit && a.m_lining == b.m_lining;
    }

private:
    std::optional<TextStyle> m_style;
    std::optional<double> m_size;
    std::optional<FontWeight> m_weight;
    FontDesign m_design = FontDesign::standard;
    // Interned: a screen uses a handful of families, and fonts are copied into every node.
    const std::string* m_family = &noFamily();
    static const std::string& noFamily();
    bool m_italic = false;
    bool m_monospacedDigit = false;
    bool m_lining = false;
};

// The CSS font-family list of a design, as a reference to the page's custom property.
const char* familyStack(FontDesign design);

} // namespace qb::ui
