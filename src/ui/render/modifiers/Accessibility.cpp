// Accessibility: what assistive technology reads of a view. The page puts it on the node's core
// element, which carries the role (renderFresh, HtmlRendererAccessibility); an adjustable view
// is also an event target for the arrow keys.
#include "ui/Modifiers.h"
#include "ui/render/modifiers/ModifierVisits.h"

#include <cstdint>
#include <string_view>

namespace qb::ui {

using namespace modifier;

void ModifierHash::operator()(const AccessibilityLabel& m) {
    h.add(std::string_view(m.text));
}
void ModifierHash::operator()(const AccessibilityTraits& m) {
    h.add(static_cast<std::uint64_t>(m.add) * 256 + static_cast<std::uint64_t>(m.remove));
}
void ModifierHash::operator()(const AccessibilityHidden& m) {
    h.add(m.value);
}
void ModifierHash::operator()(const AccessibilityHeading& m) {
    h.add(static_cast<std::uint64_t>(m.level));
}
void ModifierHash::operator()(const AccessibilityIdentifier& m) {
    h.add(std::string_view(m.id));
}
void ModifierHash::operator()(const Help& m) {
    h.add(std::string_view(m.text));
}

void ModifierHash::operator()(const AccessibilityAdjustable& m) {
    h.add(m.value);
    h.add(m.minimum);
    h.add(m.maximum);
    h.add(m.step);
    h.add(std::string_view(m.valueText));
}
void ModifierScan::operator()(AccessibilityAdjustable& m) {
    b.addTarget(targetHere(), m_node, &m, m_inherited);
}

} // namespace qb::ui
