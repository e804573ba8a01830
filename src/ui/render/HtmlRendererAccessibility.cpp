/*
 * Builds the string of role and state attributes for a node's core element from its traits, its
 * modifiers and two facts of the context: whether the node is enabled and whether it lies in a
 * radio group. At most one role is written, the first that fits in a fixed order, and the state
 * attributes after it test the same flags. A change to the order of the roles therefore has to be
 * carried into the later conditions.
 */
#include "ui/Modifiers.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/render/HtmlRendererParts.h"
#include "ui/render/Identity.h"

#include <algorithm>
#include <string>

namespace qb::ui {

using namespace htmlparts;
using namespace modifier;

namespace {

const char* flag(bool on) {
    return on ? "\"true\"" : "\"false\"";
}

} // namespace

std::string HtmlRenderer::accessibilityAttributes(const Node& node, AccessibilityTrait traits,
                                                  const Context& context) const {
    std::string a;
    bool const nativeButton = node.kind() == NodeKind::button;
    bool const button = nativeButton || has(traits, AccessibilityTrait::button);
    bool const selected = has(traits, AccessibilityTrait::selected);
    bool const radio = button && has(traits, AccessibilityTrait::toggle) && context.radioGroup;
    int level = has(traits, AccessibilityTrait::header) ? 2 : 0;
    // A heading modifier overrides the level 2 that the header trait gives and is held between 1
    // and 6, so 9 becomes 6.
    if (auto const* heading = node.findLast<AccessibilityHeading>())
        level = std::clamp(heading->level, 1, 6);
    auto const& mods = node.modifiers();
    size_t adjustable = mods.size();
    // The last adjustable modifier wins. Its index is kept because the target id is made from it,
    // and mods.size() stands for none.
    for (size_t k = 0; k < mods.size(); ++k) {
        if (std::holds_alternative<AccessibilityAdjustable>(mods[k]))
            adjustable = k;
    }

    // A heading comes before everything else, so a heading that is also a tappable box gets
    // neither the button role nor a tabindex.
    if (level > 0) {
        a += " role=\"heading\" aria-level=\"" + std::to_string(level) + "\"";
    } else if (radio) {
        a += " role=\"radio\" aria-checked=";
        a += flag(selected);
    } else if (button && !nativeButton) {
        a += " role=\"button\"";
    } else if (adjustable < mods.size()) {
        a += " role=\"slider\"";
    } else if (has(traits, AccessibilityTrait::radioGroup)) {
        a += " role=\"radiogroup\"";
    } else if (has(traits, AccessibilityTrait::image)) {
        a += " role=\"img\"";
    }

    // A toggle says whether it is on, also while off; a plain button only when selected.
    if (button && !radio && (selected || has(traits, AccessibilityTrait::toggle))) {
        a += " aria-pressed=";
        a += flag(selected);
    } else if (!button && selected) {
        a += " aria-selected=\"true\"";
    }

    // A box that acts as a button takes the focus like one; the page turns Enter and Space
    // on it into a tap.
    if (button && !nativeButton && level == 0) {
        bool const tappable = node.find<OnTap>() != nullptr;
        if (!context.enabled)
            a += " aria-disabled=\"true\"";
        else if (tappable)
            a += " tabindex=\"0\"";
    }

    if (has(traits, AccessibilityTrait::initialFocus))
        a += " data-initial-focus";

    if (adjustable < mods.size() && level == 0 && !button) {
        auto const& m = std::get<AccessibilityAdjustable>(mods[adjustable]);
        // The reported value is drawn into the range: 12 in a range of 0 to 10 is announced as 10.
        a += " aria-valuemin=\"" + num(m.minimum) + "\" aria-valuemax=\"" + num(m.maximum) +
             "\" aria-valuenow=\"" + num(std::max(m.minimum, std::min(m.value, m.maximum))) + "\"";
        if (!m.valueText.empty())
            attr(a, "aria-valuetext", m.valueText);
        if (context.enabled)
            a += " tabindex=\"0\" data-adj=\"" + targetAttr(targetId(node.identity(), adjustable)) +
                 "\" data-step=\"" + num(m.step) + "\"";
        else
            a += " aria-disabled=\"true\"";
    }
    return a;
}

} // namespace qb::ui
