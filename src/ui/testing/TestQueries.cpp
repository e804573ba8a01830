#include "ui/testing/TestQueries.h"

#include "ui/Modifiers.h"
#include "ui/Navigation.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qb::ui {

using namespace modifier;

namespace testqueries {

void forEachChild(const Node& node, const std::function<void(const Node&)>& visit) {
    for (auto const& m : node.modifiers()) {
        if (auto const* b = std::get_if<Background>(&m))
            visit(*b->view);
    }
    for (auto const& child : node.children())
        visit(child);
    for (auto const& m : node.modifiers()) {
        if (auto const* o = std::get_if<Overlay>(&m))
            visit(*o->view);
        else if (auto const* s = std::get_if<SafeAreaBar>(&m))
            visit(*s->content);
        else if (auto const* a = std::get_if<TabBottomAccessory>(&m))
            visit(*a->content);
    }
    if (node.kind() == NodeKind::navigationStack) {
        for (auto const& [placement, item] : node.dataAs<NavigationStackData>().toolbar)
            visit(*item);
    }
}

bool hasTrait(const Node& node, AccessibilityTrait trait) {
    bool on = false;
    for (auto const& m : node.modifiers()) {
        if (auto const* t = std::get_if<AccessibilityTraits>(&m)) {
            if (has(t->add, trait))
                on = true;
            if (has(t->remove, trait))
                on = false;
        }
    }
    return on;
}

Role roleOf(const Node& node) {
    if (hasTrait(node, AccessibilityTrait::header) || node.find<AccessibilityHeading>())
        return Role::heading;
    if (node.find<AccessibilityAdjustable>())
        return Role::slider;
    if (hasTrait(node, AccessibilityTrait::button))
        return Role::button;
    if (hasTrait(node, AccessibilityTrait::image))
        return Role::image;
    switch (node.kind()) {
    case NodeKind::text:
        return Role::text;
    case NodeKind::image:
        return Role::image;
    case NodeKind::button:
        return Role::button;
    case NodeKind::textField:
        return Role::textField;
    case NodeKind::toggle:
        return Role::toggle;
    case NodeKind::slider:
        return Role::slider;
    case NodeKind::picker:
        return Role::picker;
    case NodeKind::progress:
        return Role::progress;
    case NodeKind::link:
        return Role::link;
    case NodeKind::list:
        return Role::list;
    case NodeKind::tabView:
        return Role::tabView;
    case NodeKind::navigationStack:
        return Role::navigationStack;
    case NodeKind::empty:
        return Role::none;
    default:
        return Role::container;
    }
}

void collectText(const Node& node, std::string& out) {
    if (node.kind() == NodeKind::text) {
        if (!out.empty())
            out += ' ';
        out += node.text();
        return;
    }
    forEachChild(node, [&](const Node& child) { collectText(child, out); });
}

std::optional<std::string> labelOf(const Node& node) {
    if (auto const* l = node.findLast<AccessibilityLabel>())
        return l->text;
    return std::nullopt;
}

bool matches(const Node& node, const Query& q) {
    if (q.role && roleOf(node) != *q.role)
        return false;
    if (q.text && !(node.kind() == NodeKind::text && node.text() == *q.text))
        return false;
    if (q.textContains &&
        !(node.kind() == NodeKind::text && node.text().find(*q.textContains) != std::string::npos))
        return false;
    if (q.label && labelOf(node) != *q.label)
        return false;
    if (q.id) {
        auto const* id = node.findLast<Identifier>();
        if (!id || id->id != *q.id)
            return false;
    }
    if (q.identifier) {
        // The innermost, as on the page.
        auto const* identifier = node.find<AccessibilityIdentifier>();
        if (!identifier || identifier->id != *q.identifier)
            return false;
    }
    return true;
}

void search(const Node& node, std::vector<const Node*>& path, const Query& q,
            std::vector<std::vector<const Node*>>& hits, bool firstOnly) {
    if (firstOnly && !hits.empty())
        return;
    path.push_back(&node);
    if (matches(node, q))
        hits.push_back(path);
    forEachChild(node, [&](const Node& child) { search(child, path, q, hits, firstOnly); });
    path.pop_back();
}

} // namespace testqueries

using namespace testqueries;

std::vector<TestNode> TestNode::children() const {
    std::vector<TestNode> out;
    if (!exists())
        return out;
    forEachChild(node(), [&](const Node& child) {
        auto path = m_path;
        path.push_back(&child);
        out.emplace_back(m_host, std::move(path));
    });
    return out;
}

TestNode TestNode::find(const Query& query) const {
    auto all = findAll(query);
    return all.empty() ? TestNode() : all.front();
}

std::vector<TestNode> TestNode::findAll(const Query& query) const {
    std::vector<TestNode> out;
    if (!exists())
        return out;
    std::vector<std::vector<const Node*>> hits;
    std::vector<const Node*> path(m_path.begin(), m_path.end() - 1);
    search(node(), path, query, hits, false);
    for (auto& h : hits)
        out.emplace_back(m_host, std::move(h));
    return out;
}

} // namespace qb::ui
