// Modifiers that hold views of their own: a background, an overlay, a bar held to the safe area,
// an accessory above the tab bar. The frame's build builds the held view in place as a child of
// the node; the renderer draws it beside the node's element; the hash takes its content hash.
#include "ui/Modifiers.h"
#include "ui/ShapeView.h"
#include "ui/render/CssClass.h"
#include "ui/render/HtmlRendererParts.h"
#include "ui/render/Identity.h"
#include "ui/render/modifiers/ModifierVisits.h"

#include <cstdint>
#include <string>
#include <utility>

namespace qb::ui {

using namespace htmlparts;
using namespace modifier;

namespace {

// A held view sits in its holder where the modifier's alignment puts it.
void alignHeld(ModifierRender::Layer& holder, const Alignment& alignment) {
    // A centred view writes no inline style, which leaves its placement to the holder's class.
    if (alignment != Alignment::center)
        holder.addStyle(std::string("justify-content:") + justify(alignment.horizontal) +
                        ";align-items:" + alignV(alignment.vertical) + ";");
}

} // namespace

// Draws a simple filled shape as CSS on the layer itself and gives any other view a holder element
// placed before the node's content. Whenever the current layer can't take it, wrap() adds a new
// outermost one and m_layer moves there with it.
void ModifierRender::operator()(const Background& m) {
    Layer* L = m_layer;
    Node const& view = *m.view;
    // The shortcut needs a shape with a fill, no stroke and no modifiers of its own, since one
    // background declaration can't express more than that.
    bool const plainFill = view.kind() == NodeKind::shape && view.modifiers().empty() &&
                           view.dataAs<ShapeData>().fill && !view.dataAs<ShapeData>().stroke;
    if (plainFill) {
        auto const& shape = view.dataAs<ShapeData>();
        std::string const radius = shape.shape.cssRadius();
        // One layer carries one background and one corner radius. A layer with radius "8px" that
        // meets a shape of radius "0" is therefore wrapped, while a layer with no radius yet takes
        // the shape's.
        if (!L->acceptsBox() || L->background || (!L->radius.empty() && L->radius != radius))
            L = m_layer = &wrap();
        L->background = true;
        L->addStyle("background:" + cssPaint(*shape.fill) + ";");
        if (radius != "0")
            L->radius = radius;
        return;
    }
    if (!L->acceptsBox())
        L = m_layer = &wrap();
    Layer holder;
    holder.addClass(CssClass::backgroundView);
    holder.keepPhrasing(m_context.phrasing);
    alignHeld(holder, m.alignment);
    holder.attrs = " aria-hidden=\"true\"";
    // The held view is drawn with the node's own context, so what the node inherits, such as being
    // disabled, applies to it too.
    m_renderer.renderNode(view, m_context, holder.children);
    // The offsets keep held views' identities apart on one node: a background at index 2 mixes in
    // layer + 502, an overlay there layer + 602. The ranges don't meet while a node has at most
    // 100 modifiers.
    L->before.push_back(
        holder.finish(mixIdentity(m_identity, identityStep::layer + 500 + m_index)));
    L->views = true;
    L->positioned();
}
void ModifierHash::operator()(const Background& m) {
    auto const& [view, alignment] = m;
    // Taking the content rather than the pointer lets an equal view built anew give the same hash.
    h.add(view->contentHash());
    h.add(alignment);
}
void ModifierScan::operator()(Background& m) {
    buildHeld(m.view);
}

void ModifierRender::operator()(const Overlay& m) {
    Layer* L = m_layer;
    Node const& view = *m.view;
    if (view.kind() == NodeKind::shape && view.modifiers().empty()) {
        auto const& shape = view.dataAs<ShapeData>();
        // Only a solid, undashed, single-colour stroke drawn inside the edge becomes a CSS border;
        // a shape that also has a fill, for example, goes through the holder below.
        if (shape.stroke && !shape.fill && shape.strokeInside && shape.strokeStyle.dash.empty() &&
            std::holds_alternative<Color>(*shape.stroke)) {
            // The border's width, colour and radius are custom properties of the element, so a
            // second border on the same layer would override the first.
            if (!L->acceptsBox() || L->border)
                L = m_layer = &wrap();
            L->border = true;
            L->addClass(CssClass::innerBorder);
            L->addStyle("--bw:" + px(shape.strokeStyle.width) +
                        ";--bc:" + std::get<Color>(*shape.stroke).css() +
                        ";--br:" + shape.shape.cssRadius() + ";");
            L->positioned();
            return;
        }
    }
    if (!L->acceptsBox())
        L = m_layer = &wrap();
    Layer holder;
    holder.addClass(CssClass::overlayView);
    // This holds for every shape, with or without modifiers, as it lies over the node's content.
    if (view.kind() == NodeKind::shape)
        holder.addClass(CssClass::passesTaps);
    holder.keepPhrasing(m_context.phrasing);
    alignHeld(holder, m.alignment);
    m_renderer.renderNode(view, m_context, holder.children);
    L->after.push_back(holder.finish(mixIdentity(m_identity, identityStep::layer + 600 + m_index)));
    L->views = true;
    L->positioned();
}
void ModifierHash::operator()(const Overlay& m) {
    auto const& [view, alignment] = m;
    h.add(view->contentHash());
    h.add(alignment);
}
void ModifierScan::operator()(Overlay& m) {
    buildHeld(m.view);
}

void ModifierRender::operator()(const SafeAreaBar& m) {
    Layer* L = m_layer = &wrap();
    // m_greedy refers to the caller's value, so the node counts as greedy from here on, whatever
    // its core answered.
    m_greedy = {true, true, true};
    // This has to come before the classes below are added, or it would drop them too.
    L->classes.clear();
    L->addClass(CssClass::safeAreaBar);
    if (m.edge == Edges::top)
        L->addClass(CssClass::topEdge);
    Layer bar;
    bar.addClass(CssClass::safeAreaBarContent);
    bar.keepPhrasing(m_context.phrasing);
    // The gap goes on the side facing the content: a top bar with spacing 8 is padded at its
    // bottom. Zero or negative spacing adds nothing.
    if (m.spacing > 0)
        bar.addStyle((m.edge == Edges::top ? "padding-bottom:" : "padding-top:") + px(m.spacing) +
                     ";");
    m_renderer.renderNode(*m.content, m_context, bar.children);
    ElementRef barElement =
        bar.finish(mixIdentity(m_identity, identityStep::layer + 700 + m_index));
    // Every edge other than top is treated as the bottom, here and in the padding above.
    if (m.edge == Edges::top)
        L->before.push_back(std::move(barElement));
    else
        L->after.push_back(std::move(barElement));
}
void ModifierHash::operator()(const SafeAreaBar& m) {
    auto const& [content, edge, spacing] = m;
    h.add(content->contentHash());
    h.add(static_cast<std::uint64_t>(edge));
    h.add(spacing);
}
void ModifierScan::operator()(SafeAreaBar& m) {
    buildHeld(m.content);
}

// Drawn by the tab view that shows it (HtmlRendererNavigation).
void ModifierHash::operator()(const TabBottomAccessory& m) {
    auto const& [content] = m;
    h.add(content->contentHash());
}
void ModifierScan::operator()(TabBottomAccessory& m) {
    // The accessory shows outside this node's own element, so the build has to meet it again each
    // frame.
    b.noteUnkeepable();
    buildHeld(m.content);
}

} // namespace qb::ui
