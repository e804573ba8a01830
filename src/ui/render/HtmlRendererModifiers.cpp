#include "ui/Modifiers.h"
#include "ui/render/CssClass.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/render/HtmlRendererParts.h"
#include "ui/render/Identity.h"
#include "ui/render/modifiers/ModifierVisits.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace qb::ui {

using namespace htmlparts;
using namespace modifier;

ModifierRender::ModifierRender(HtmlRenderer& renderer, const Node& node, const Context& context,
                               std::vector<Layer>& layers, Greedy& greedy)
    : m_renderer(renderer), m_node(node), m_context(context), m_layers(layers), m_greedy(greedy),
      m_greedyCore(isGreedyNode(node)), m_identity(node.identity()) {
}

void ModifierRender::visit(std::size_t index) {
    m_index = index;
    m_layer = &m_layers.back();
    std::visit(*this, m_node.modifiers()[index]);
}

void ModifierRender::stamp(Layer& layer) const {
    if (m_greedy.h)
        layer.addClass(CssClass::fillsWidth);
    if (m_greedy.v)
        layer.addClass(CssClass::fillsHeight);
    if (m_greedy.v && m_greedy.scrolls)
        layer.addClass(CssClass::shrinksToScroll);
    // What holds a fixed frame (padding, a background, a stack of fixed views) keeps its size
    // as the frame does, so the frame never overflows a squeezed holder.
    if (m_greedy.ownW && !layer.classes.has(CssClass::fixedWidth))
        layer.addClass(CssClass::idealWidth);
    if (m_greedy.ownH && !layer.classes.has(CssClass::fixedHeight))
        layer.addClass(CssClass::idealHeight);
    if (m_greedy.yields && !layer.classes.has(CssClass::shrinksFirst))
        layer.addClass(CssClass::holdsShrinking);
}

HtmlRenderer::Layer& ModifierRender::wrap() {
    stamp(m_layers.back());
    m_layers.emplace_back();
    // A wrapper passes the size it is given on to a view that fills (as a frame does), so a
    // padded bar stretched along its row is as tall as the row.
    if (m_greedy.h || m_greedy.v)
        m_layers.back().addClass(CssClass::frame);
    return m_layers.back();
}

HtmlRenderer::Greedy HtmlRenderer::renderFresh(const Node& node, const Context& context,
                                               std::vector<ElementRef>& out) {
    std::uint64_t const identity = node.identity();
    auto const& mods = node.modifiers();

    std::vector<Layer> layers(1);
    Greedy g = renderCore(node, context, layers[0]);
    // Each modifier's rendering is beside its hash and its scan, in modifiers/.
    ModifierRender pass(*this, node, context, layers, g);
    // Inputs hold no children or pseudo-elements: their box modifiers go on a wrapper.
    if (node.kind() == NodeKind::textField || node.kind() == NodeKind::slider) {
        Layer& field = pass.wrap();
        field.classes.clear();
        field.addClass(CssClass::fieldBox);
    }
    for (size_t k = 0; k < mods.size(); ++k)
        pass.visit(k);

    // Accessibility goes on the core element, which carries the role.
    Layer& core = layers.front();
    bool identified = false; // the innermost identifier names the element
    bool named = false;
    AccessibilityTrait traits{};
    for (auto const& m : mods) {
        if (auto const* label = std::get_if<AccessibilityLabel>(&m)) {
            attr(core.attrs, "aria-label", label->text);
            named = true;
        } else if (auto const* t = std::get_if<AccessibilityTraits>(&m)) {
            traits = static_cast<AccessibilityTrait>(
                (static_cast<std::uint8_t>(traits) | static_cast<std::uint8_t>(t->add)) &
                ~static_cast<std::uint8_t>(t->remove));
        } else if (auto const* shortcut = std::get_if<KeyboardShortcut>(&m)) {
            attr(core.attrs, "aria-keyshortcuts", shortcut->key);
        } else if (auto const* help = std::get_if<Help>(&m)) {
            attr(core.attrs, "title", help->text);
        } else if (auto const* identifier = std::get_if<AccessibilityIdentifier>(&m);
                   identifier && !identified) {
            attr(core.attrs, "data-testid", identifier->id);
            identified = true;
        }
    }
    core.attrs += accessibilityAttributes(node, traits, context);
    // A bare box is no control: named, it reads as a group of what it holds.
    if (named && core.tag == "div" && core.attrs.find(" role=") == std::string::npos)
        core.attrs += " role=\"group\"";
    for (Layer& layer : layers)
        layer.keepPhrasing(context.phrasing);
    Layer& outermost = layers.back();
    if (auto const* hiddenA11y = node.findLast<AccessibilityHidden>();
        hiddenA11y && hiddenA11y->value)
        outermost.attrs += " aria-hidden=\"true\"";
    if (auto it = m_frame.entrances.find(identity); it != m_frame.entrances.end()) {
        auto const& t = it->second.transition;
        outermost.attrs += " data-enter";
        outermost.addStyle("--qb-in:" + it->second.timing + ";--qb-io:" + num(t.opacity) +
                           ";--qb-is:" + num(t.scale) + ";--qb-ix:" + num(t.offsetX * 100) +
                           "%;--qb-iy:" + num(t.offsetY * 100) + "%;--qb-ia:" +
                           num(t.anchor.x * 100) + "% " + num(t.anchor.y * 100) + "%;");
    }

    pass.stamp(outermost);
    if (g.words && !g.gives)
        outermost.addClass(CssClass::keepsWords);

    // Nest the layers: each wraps the one before it; the outermost carries the node's identity.
    ElementRef inner = layers[0].finish(
        layers.size() == 1 ? identity : mixIdentity(identity, identityStep::layer));
    for (size_t i = 1; i < layers.size(); ++i) {
        layers[i].children.insert(layers[i].children.begin(), std::move(inner));
        inner = layers[i].finish(
            i + 1 == layers.size() ? identity : mixIdentity(identity, identityStep::layer + i));
    }
    out.push_back(std::move(inner));
    return g;
}

} // namespace qb::ui
