#pragma once

#include "ui/Modifiers.h"
#include "ui/Node.h"
#include "ui/testing/TestHost.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Shared by the files that make up the test host; included by nothing else.

namespace qb::ui {

namespace testqueries {

// Children and the views held by modifiers, in drawing order.
void forEachChild(const Node& node, const std::function<void(const Node&)>& visit);
bool hasTrait(const Node& node, AccessibilityTrait trait);
Role roleOf(const Node& node);
// Appends the texts inside `node` to `out`, joined by spaces.
void collectText(const Node& node, std::string& out);
std::optional<std::string> labelOf(const Node& node);
bool matches(const Node& node, const Query& q);
// Appends to `hits` the path to every node under `node` (`path` leading to it) that matches.
void search(const Node& node, std::vector<const Node*>& path, const Query& q,
            std::vector<std::vector<const Node*>>& hits, bool firstOnly);

} // namespace testqueries

} // namespace qb::ui
