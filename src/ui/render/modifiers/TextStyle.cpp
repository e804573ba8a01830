// Text style: settings the text inside a view inherits. On the page, the innermost setting on an
// element wins, as the views' own rule says; the line settings are read by the views they reach
// (renderNode) and the list's row settings by the list.
#include "ui/Modifiers.h"
#include "ui/render/CssClass.h"
#include "ui/render/HtmlRendererParts.h"
#include "ui/render/modifiers/ModifierVisits.h"

#include <cstdint>
#include <string>
#include <variant>

namespace qb::ui {

using namespace htmlparts;
using namespace modifier;

void ModifierRender::operator()(const Foreground& m) {
    if (m_layer->color)
        return;
    if (auto const* c = std::get_if<Color>(&m.style)) {
        m_layer->color = "color:" + c->css() + ";";
    } else {
        // A gradient fills the glyphs through a clipped background.
        m_layer->color = "background:" + cssPaint(m.style) +
                         ";-webkit-background-clip:text;background-clip:text;color:transparent;";
    }
}
void ModifierHash::operator()(const Foreground& m) {
    auto const& [style] = m;
    h.add(style);
}

void ModifierRender::operator()(const Tint& m) {
    if (!m_layer->tint)
        m_layer->tint = "--tint:" + m.color.css() + ";accent-color:" + m.color.css() + ";";
}
void ModifierHash::operator()(const Tint& m) {
    auto const& [color] = m;
    h.add(color);
}

void ModifierRender::operator()(const FontSet& m) {
    if (!m_layer->font)
        m_layer->font = m.font.css();
}
void ModifierHash::operator()(const FontSet& m) {
    auto const& [font] = m;
    h.add(font);
}

void ModifierRender::operator()(const FontWeightSet& m) {
    if (!m_layer->weight)
        m_layer->weight = "font-weight:" + std::to_string(cssWeight(m.weight)) + ";";
}
void ModifierHash::operator()(const FontWeightSet& m) {
    auto const& [weight] = m;
    h.add(static_cast<std::uint64_t>(weight));
}

void ModifierRender::operator()(const ItalicSet&) {
    if (!m_layer->italic)
        m_layer->italic = "font-style:italic;";
}

void ModifierRender::operator()(const MonospacedDigitSet&) {
    if (!m_layer->digits)
        m_layer->digits = "font-variant-numeric:tabular-nums;";
}

// The page rolls the changed digits while the change animates (--qb-tr set).
void ModifierRender::operator()(const ContentTransitionNumeric&) {
    m_layer->addClass(CssClass::rollingNumber);
}

void ModifierRender::operator()(const Tracking& m) {
    if (!m_layer->tracking)
        m_layer->tracking = "letter-spacing:" + px(m.value) + ";";
}
void ModifierHash::operator()(const Tracking& m) {
    auto const& [value] = m;
    h.add(value);
}

void ModifierRender::operator()(const TextCaseSet& m) {
    if (!m_layer->textCase)
        m_layer->textCase = m.value == TextCase::uppercase   ? "text-transform:uppercase;"
                            : m.value == TextCase::lowercase ? "text-transform:lowercase;"
                                                             : "text-transform:none;";
}
void ModifierHash::operator()(const TextCaseSet& m) {
    auto const& [value] = m;
    h.add(static_cast<std::uint64_t>(value));
}

void ModifierRender::operator()(const MultilineTextAlignment& m) {
    if (!m_layer->textAlign)
        m_layer->textAlign = std::string("text-align:") + textAlign(m.value) + ";";
}
void ModifierHash::operator()(const MultilineTextAlignment& m) {
    auto const& [value] = m;
    h.add(static_cast<std::uint64_t>(value));
}

void ModifierRender::operator()(const PreferredColorScheme& m) {
    if (!m_layer->scheme)
        m_layer->scheme =
            m.scheme == ColorScheme::dark ? "color-scheme:dark;" : "color-scheme:light;";
}
void ModifierHash::operator()(const PreferredColorScheme& m) {
    auto const& [scheme] = m;
    h.add(static_cast<std::uint64_t>(scheme));
}

void ModifierHash::operator()(const LineLimit& m) {
    auto const& [lines] = m;
    h.add(lines);
}
void ModifierHash::operator()(const MinimumScaleFactor& m) {
    auto const& [factor] = m;
    h.add(factor);
}
void ModifierHash::operator()(const LineSpacing& m) {
    auto const& [value] = m;
    h.add(value);
}
void ModifierHash::operator()(const ListRowBackground& m) {
    auto const& [color] = m;
    h.add(color);
}
void ModifierHash::operator()(const ListRowSeparator& m) {
    auto const& [tint, hidden] = m;
    h.add(tint);
    h.add(hidden);
}

} // namespace qb::ui
