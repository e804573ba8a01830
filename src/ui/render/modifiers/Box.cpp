// Box modifiers: how large a view is, the space around it, and its clipping and stacking.
#include "ui/Modifiers.h"
#include "ui/render/CssClass.h"
#include "ui/render/HtmlRendererParts.h"
#include "ui/render/modifiers/ModifierVisits.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace qb::ui {

using namespace htmlparts;
using namespace modifier;

void ModifierRender::operator()(const Padding& m) {
    Layer* L = m_layer;
    if (!L->acceptsPadding() || L->masked)
        L = m_layer = &wrap();
    L->padding = L->padding + m.insets;
    L->hasPadding = true;
}
void ModifierHash::operator()(const Padding& m) {
    auto const& [insets] = m;
    h.add(insets);
}

void ModifierRender::operator()(const modifier::Frame& m) {
    Layer* L = m_layer;
    Greedy& g = m_greedy;
    bool const onCore =
        m_greedyCore && m_layers.size() == 1 && !L->hasPadding && L->acceptsPadding();
    if (!onCore) {
        L = m_layer = &wrap();
        if (L->classes.empty())
            L->addClass(CssClass::frame);
        if (m.alignment.horizontal != HorizontalAlignment::center)
            L->addStyle(std::string("justify-content:") + justify(m.alignment.horizontal) + ";");
        if (m.alignment.vertical != VerticalAlignment::center)
            L->addStyle(std::string("align-items:") + alignV(m.alignment.vertical) + ";");
    }
    L->frame = true;
    if (m.width)
        g.h = false;
    if (m.height)
        g.v = false;
    if (m.maxWidth && std::isinf(*m.maxWidth))
        g.h = true;
    if (m.maxHeight && std::isinf(*m.maxHeight))
        g.v = true;
    // A length of its own makes the size its own; filling the space offered does not.
    g.ownW = m.width.has_value() || (g.ownW && !g.h);
    g.ownH = m.height.has_value() || (g.ownH && !g.v);
    if (m.width) {
        // Its width is its own, whatever narrows inside it.
        g.gives = false;
        L->addStyle("width:" + px(*m.width) + ";");
        L->addClass(CssClass::fixedWidth);
    }
    if (m.height) {
        L->addStyle("height:" + px(*m.height) + ";");
        L->addClass(CssClass::fixedHeight);
    }
    if (m.minWidth)
        L->addStyle("min-width:" + px(*m.minWidth) + ";");
    if (m.minHeight)
        L->addStyle("min-height:" + px(*m.minHeight) + ";");
    if (m.maxWidth) {
        if (std::isinf(*m.maxWidth))
            L->addClass(CssClass::fillsWidth);
        else
            L->addStyle("max-width:" + px(*m.maxWidth) + ";");
    }
    if (m.maxHeight) {
        if (std::isinf(*m.maxHeight)) {
            L->addClass(CssClass::fillsHeight);
        } else {
            L->addStyle("max-height:" + px(*m.maxHeight) + ";");
            // It fills the height it is given up to its limit, and the views around it take no
            // more height from it than that: they are not made to fill (a slider in a row, a
            // transcript whole while it fits and scrolling beyond).
            if (g.v)
                L->addClass(CssClass::fillsHeight);
            g.v = false;
        }
    }
}
void ModifierHash::operator()(const modifier::Frame& m) {
    auto const& [width, height, minWidth, maxWidth, minHeight, maxHeight, alignment] = m;
    h.add(width);
    h.add(height);
    h.add(minWidth);
    h.add(maxWidth);
    h.add(minHeight);
    h.add(maxHeight);
    h.add(alignment);
}

void ModifierRender::operator()(const FixedSize& m) {
    // Only the fixed axis keeps its ideal size: the style sheet stops the shrinking where that
    // axis is the parent's, so a view fixed in height still narrows and wraps in a row.
    if (m.horizontal) {
        m_greedy.h = false;
        m_layer->addClass(CssClass::idealWidth);
        // On one line with its spaces kept, as a code line's indent.
        m_layer->addStyle("white-space:pre;");
    }
    if (m.vertical) {
        m_greedy.v = false;
        m_layer->addClass(CssClass::idealHeight);
    }
}
void ModifierHash::operator()(const FixedSize& m) {
    auto const& [horizontal, vertical] = m;
    h.add(static_cast<std::uint64_t>(horizontal * 2 + vertical));
}

void ModifierRender::operator()(const LayoutPriority& m) {
    if (m.value > 0)
        m_layer->addStyle("flex-shrink:0;");
}
void ModifierHash::operator()(const LayoutPriority& m) {
    auto const& [value] = m;
    h.add(value);
}

void ModifierRender::operator()(const ShrinksFirst& m) {
    // It no longer fills the height offered; the style sheet lets it and its holders shrink.
    m_greedy.v = false;
    m_greedy.yields = true;
    m_layer->addClass(CssClass::shrinksFirst);
    m_layer->addStyle("--qb-shrink-min:" + px(m.minHeight) + ";");
}
void ModifierHash::operator()(const ShrinksFirst& m) {
    auto const& [minHeight] = m;
    h.add(minHeight);
}

void ModifierRender::operator()(const Clip& m) {
    Layer* L = m_layer;
    std::string const radius = m.shape.cssRadius();
    if (L->clip || L->effect || (!L->radius.empty() && L->radius != radius))
        L = m_layer = &wrap();
    L->clip = true;
    if (radius != "0")
        L->radius = radius;
}
void ModifierHash::operator()(const Clip& m) {
    auto const& [shape] = m;
    h.add(shape);
}

void ModifierRender::operator()(const Hidden&) {
    m_layer->addStyle("visibility:hidden;");
}

void ModifierRender::operator()(const ZIndex& m) {
    m_layer->addStyle("position:relative;z-index:" + num(std::round(m.value)) + ";");
}
void ModifierHash::operator()(const ZIndex& m) {
    auto const& [value] = m;
    h.add(value);
}

// Read outside these visits (events, identity); a change still draws the node afresh.
void ModifierHash::operator()(const ContentShape& m) {
    auto const& [shape] = m;
    h.add(shape);
}
void ModifierHash::operator()(const HitTesting& m) {
    auto const& [enabled] = m;
    h.add(enabled);
}
void ModifierHash::operator()(const Identifier& m) {
    auto const& [id] = m;
    h.add(std::string_view(id));
}

} // namespace qb::ui
