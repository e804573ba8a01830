#pragma once

#include "ui/Node.h"

#include <string>

namespace qb {

class AppModel;

namespace routes_test {

// The screen value `node` holds, or null when it holds no view of type V.
template <typename V>
const V* screenOf(const ui::Node& node) {
    if (node.kind() != ui::NodeKind::component || !node.data())
        return nullptr;
    const auto& component = node.dataAs<ui::ComponentData>().component;
    if (!component || component->type() != &ui::viewTypeTag<V>)
        return nullptr;
    return &static_cast<const ui::Component<V>&>(*component).view();
}

// What a route's branch built, as "ScreenType(arguments)": the screen's type and the values it
// was given, "nothing" for no view, "unknown view" for a view of a type not listed here. A
// screen given another model than `vm` says so.
std::string describeScreen(const ui::Node& node, const AppModel& vm);

} // namespace routes_test

} // namespace qb
