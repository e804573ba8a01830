#include "ui/Font.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

namespace qb::ui {

TextStyleMetrics metricsOf(TextStyle style) {
    switch (style) {
    case TextStyle::largeTitle:
        return {34, 41, FontWeight::regular};
    case TextStyle::title:
        return {28, 34, FontWeight::regular};
    case TextStyle::title2:
        return {22, 28, FontWeight::regular};
    case TextStyle::title3:
        return {20, 25, FontWeight::regular};
    case TextStyle::headline:
        return {17, 22, FontWeight::semibold};
    case TextStyle::body:
        return {17, 22, FontWeight::regular};
    case TextStyle::callout:
        return {16, 21, FontWeight::regular};
    case TextStyle::subheadline:
        return {15, 20, FontWeight::regular};
    case TextStyle::footnote:
        return {13, 18, FontWeight::regular};
    case TextStyle::caption:
        return {12, 16, FontWeight::regular};
    case TextStyle::caption2:
        return {11, 13, FontWeight::regular};
    }
    return {17, 22, FontWeight::regular};
}

int cssWeight(FontWeight weight) {
    static constexpr int weights[] = {100, 200, 300, 400, 500, 600, 700, 800, 900};
    return weights[static_cast<int>(weight)];
}

const char* familyStack(FontDesign design) {
    // The lists themselves are custom properties of the page's style sheet: written out, the
    // standard one is sent some 70 bytes longer with every text of every update.
    switch (design) {
    case FontDesign::serif:
        return "var(--qb-serif)";
    case FontDesign::monospaced:
        return "var(--qb-mono)";
    case FontDesign::rounded:
        return "var(--qb-round)";
    case FontDesign::standard:
        break;
    }
    return "var(--qb-sans)";
}

const std::string& Font::noFamily() {
    static const std::string none;
    return none;
}

Font Font::system(TextStyle style, FontDesign design) {
    Font f;
    f.m_style = style;
    f.m_design = design;
    return f;
}

Font Font::system(double size, FontWeight weight, FontDesign design) {
    Font f;
    f.m_size = size;
    f.m_weight = weight;
    f.m_design = design;
    return f;
}

Font Font::custom(std::string family, double size, std::optional<TextStyle> relativeTo) {
    Font f;
    f.m_style = relativeTo;
    f.m_size = size;
    static std::set<std::string> families;
    f.m_family = family.empty() ? &noFamily() : &*families.insert(std::move(family)).first;
    f.m_design = FontDesign::serif;
    return f;
}

Font Font::weight(FontWeight w) const {
    Font f = *this;
    f.m_weight = w;
    return f;
}

Font Font::italic() const {
    Font f = *this;
    f.m_italic = true;
    return f;
}

Font Font::design(FontDesign d) const {
    Font f = *this;
    f.m_design = d;
    return f;
}

Font Font::monospacedDigit() const {
    Font f = *this;
    f.m_monospacedDigit = true;
    return f;
}

Font Font::liningFigures() const {
    Font f = *this;
    f.m_lining = true;
    return f;
}

double Font::size() const {
    if (m_size)
        return *m_size;
    return metricsOf(m_style.value_or(TextStyle::body)).size;
}

double Font::lineHeight() const {
    if (!m_size)
        return metricsOf(m_style.value_or(TextStyle::body)).lineHeight;
    // A sized font keeps its style's proportion of line height to size.
    auto const base = metricsOf(m_style.value_or(TextStyle::body));
    return std::round(*m_size * base.lineHeight / base.size);
}

FontWeight Font::resolvedWeight() const {
    if (m_weight)
        return *m_weight;
    if (m_size && !m_style)
        return FontWeight::regular;
    return metricsOf(m_style.value_or(TextStyle::body)).weight;
}

namespace {

// Family names come from code, but keep anything that could end the declaration out.
std::string quotedFamily(const std::string& family) {
    std::string out = "\"";
    for (char c : family) {
        bool const safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_';
        if (safe)
            out += c;
    }
    return out + "\"";
}

// The generic family that stands in the font shorthand, which must name one.
const char* genericFamily(FontDesign design) {
    switch (design) {
    case FontDesign::serif:
        return "serif";
    case FontDesign::monospaced:
        return "monospace";
    case FontDesign::rounded:
    case FontDesign::standard:
        break;
    }
    return "sans-serif";
}

std::string number(double v) {
    char buffer[32];
    auto const r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
    return std::string(buffer, r.ptr);
}

} // namespace

std::string Font::css() const {
    std::string out = "font:";
    if (m_italic)
        out += "italic ";
    out += std::to_string(cssWeight(resolvedWeight()));
    out += ' ';
    out += number(size());
    out += "px/";
    out += number(lineHeight());
    // The family list goes in a declaration of its own: the page's script sets a text's size
    // when fitting it, and a browser cannot write back a shorthand that holds var() once one of
    // its parts is set apart (every other part reads empty).
    out += "px ";
    out += genericFamily(m_design);
    out += ";font-family:";
    if (!m_family->empty()) {
        out += quotedFamily(*m_family);
        out += ',';
    }
    out += familyStack(m_design);
    out += ';';
    if (m_monospacedDigit || m_lining) {
        out += "font-variant-numeric:";
        if (m_lining)
            out += "lining-nums";
        if (m_monospacedDigit)
            out += m_lining ? " tabular-nums" : "tabular-nums";
        out += ';';
    }
    return out;
}

} // namespace qb::ui
