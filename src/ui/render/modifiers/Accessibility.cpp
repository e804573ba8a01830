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
    auto const& [text] = m;
    h.add(std::string_view(text));
}
void ModifierHash::operator()(const AccessibilityTraits& m) {
    auto const& [add, remove] = m;
    h.add(static_cast<std::uint64_t>(add) * 256 + static_cast<std::uint64_t>(remove));
}
void ModifierHash::operator()(const AccessibilityHidden& m) {
    auto const& [value] = m;
    h.add(value);
}
void ModifierHash::operator()(const AccessibilityHeading& m) {
    auto const& [level] = m;
    h.add(static_cast<std::uint64_t>(level));
}
void ModifierHash::operator()(const AccessibilityIdentifier& m) {
    auto const& [id] = m;
    h.add(std::string_view(id));
}
void ModifierHash::operator()(const Help& m) {
    auto const& [text] = m;
    h.add(std::string_view(text));
}

void ModifierHash::operator()(const AccessibilityAdjustable& m) {
    // The setter runs on the program's side; the page shows the value and its range.
    [[maybe_unused]] auto const& [value, minimum, maximum, step, valueText, onSet] = m;
    h.add(value);
    h.add(minimum);
    h.add(maximum);
    h.add(step);
    h.add(std::string_view(valueText));
}
void ModifierScan::operator()(AccessibilityAdjustable& m) {
    b.addTarget(targetHere(), m_node, &m, m_inherited);
}

} // namespace qb::ui
