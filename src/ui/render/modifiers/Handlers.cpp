// Handlers: taps, drags, scrolling, keys and submitting, with the settings the views inside
// inherit about them. The frame's build makes each handler an event target (or a key handler
// of its layer); the page names the target on the element that receives the event.
#include "ui/Modifiers.h"
#include "ui/render/HtmlRendererParts.h"
#include "ui/render/Identity.h"
#include "ui/render/modifiers/ModifierVisits.h"

#include <cstdint>
#include <string_view>
#include <variant>

namespace qb::ui {

using namespace htmlparts;
using namespace modifier;

void ModifierRender::operator()(const OnTap& m) {
    Layer* L = m_layer;
    if (L->handler)
        L = m_layer = &wrap();
    L->handler = true;
    if (m_context.enabled) {
        L->attrs += " data-t=\"" + targetAttr(targetId(m_identity, m_index)) + "\"";
        // Only a view that reads the tap's place has its box measured.
        if (m.wantsLocation)
            L->attrs += " data-at";
    }
}
void ModifierHash::operator()(const OnTap& m) {
    // The action and the tap count stay on the program's side; the page shows only whether the
    // tap's place is measured.
    [[maybe_unused]] auto const& [action, count, wantsLocation] = m;
    h.add(static_cast<std::uint64_t>(wantsLocation));
}
void ModifierScan::operator()(OnTap& m) {
    b.addTarget(targetHere(), m_node, &m, m_inherited);
}

void ModifierRender::operator()(const OnDrag& m) {
    if (m_context.enabled)
        m_layer->attrs += " data-drag=\"" + targetAttr(targetId(m_identity, m_index)) +
                          "\" data-dmin=\"" + num(m.minimumDistance) + "\"";
}
void ModifierHash::operator()(const OnDrag& m) {
    // The actions run on the program's side; the page shows how far a drag goes before it counts.
    [[maybe_unused]] auto const& [changed, ended, minimumDistance] = m;
    h.add(minimumDistance);
}
void ModifierScan::operator()(OnDrag& m) {
    b.addTarget(targetHere(), m_node, &m, m_inherited);
}

// Reported even while disabled: it describes the page, like a measurement.
void ModifierRender::operator()(const OnScroll&) {
    m_layer->attrs += " data-scroll=\"" + targetAttr(targetId(m_identity, m_index)) + "\"";
}
void ModifierScan::operator()(OnScroll& m) {
    b.addTarget(targetHere(), m_node, &m, m_inherited);
}

// On the page as the core element's aria-keyshortcuts (renderFresh).
void ModifierHash::operator()(const KeyboardShortcut& m) {
    auto const& [key, modifiers] = m;
    h.add(std::string_view(key));
    h.add(static_cast<std::uint64_t>(modifiers));
}
// The shortcut presses the node's button, else its first tap handler.
void ModifierScan::operator()(KeyboardShortcut& m) {
    auto const& mods = m_node.modifiers();
    std::uint64_t target = m_node.kind() == NodeKind::button ? targetId(m_identity) : 0;
    for (size_t j = 0; !target && j < mods.size(); ++j) {
        if (std::holds_alternative<OnTap>(mods[j]))
            target = targetId(m_identity, j);
    }
    if (target)
        b.m_frame.shortcuts.push_back({m.key, m.modifiers, target, m_inherited.layer});
}

void ModifierScan::operator()(OnKeyPress& m) {
    b.m_frame.keyHandlers.push_back({m.key, &m, m_inherited.layer});
}

void ModifierScan::operator()(OnSubmit& m) {
    m_inherited.submit = &m;
}

// Inherited by the views inside (renderNode, FrameBuilder) and read by the controls.
void ModifierHash::operator()(const Disabled& m) {
    auto const& [value] = m;
    h.add(value);
}
void ModifierHash::operator()(const Focused& m) {
    auto const& [isFocused] = m;
    h.add(isFocused.get());
}
void ModifierHash::operator()(const KeyboardTypeSet& m) {
    auto const& [type] = m;
    h.add(static_cast<std::uint64_t>(type));
}

} // namespace qb::ui
