#include "ui/FrameMemory.h"
#include "ui/Node.h"
#include "ui/render/FrameBuilder.h"
#include "ui/render/Identity.h"
#include "ui/render/modifiers/ModifierVisits.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>

namespace qb::ui {

ModifierScan::ModifierScan(FrameBuilder& builder, Node& node, std::uint64_t identity,
                           Inherited& inherited)
    : b(builder), m_node(node), m_identity(identity), m_inherited(inherited) {
}

void ModifierScan::visit(std::size_t index) {
    m_index = index;
    std::visit(*this, m_node.modifiers()[index]);
}

std::uint64_t ModifierScan::targetHere() const {
    return targetId(m_identity, m_index);
}

std::shared_ptr<StateBoxBase>& ModifierScan::watchSlot() {
    return b.useSlot(mixIdentity(m_identity, identityStep::watch + m_index),
                     SlotStore::Lifetime::whileBuilt);
}

// A node handed to a modifier is built in place; copy it first if another node shares it.
Node& ModifierScan::ownedView(std::shared_ptr<const Node>& view) {
    if (view.use_count() > 1)
        view = makeFrameShared<Node>(*view);
    auto& owned = const_cast<Node&>(*view);
    owned.setParent(&m_node);
    return owned;
}

void ModifierScan::buildHeld(std::shared_ptr<const Node>& view) {
    b.build(ownedView(view), m_identity, identityStep::modifierView + m_index, m_inherited);
}

void FrameBuilder::scanModifiers(Node& node, std::uint64_t identity, Inherited& inherited) {
    auto& mods = node.modifiers();
    // Each modifier's scan is beside its rendering and its hash, in modifiers/.
    ModifierScan scan(*this, node, identity, inherited);
    for (size_t k = 0; k < mods.size(); ++k)
        scan.visit(k);
    if (m_chrome)
        scan.takeChromeTitles();
}

} // namespace qb::ui
