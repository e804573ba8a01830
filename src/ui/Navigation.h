#pragma once

#include "ui/Node.h"
#include "ui/PageActions.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qb::ui {

struct Tab {
    std::string value{}; // what the selection binding holds while this tab is shown
    std::string title{};
    std::string icon{}; // an icon asset name ("ph-gear-six")
    Node content{};
};

class TabViewData final : public NodeData {
public:
    struct Item {
        std::string value;
        std::string title;
        std::string icon;
    };
    Binding<std::string> selection;
    std::vector<Item> tabs;
    // Set when the frame is built.
    size_t selected = 0;
    bool barHidden = false;
};

// A tab bar along the bottom and the content of the selected tab. The other tabs keep their
// view state while hidden. A page inside may hide the bar with tabBarHidden().
Node TabView(Binding<std::string> selection, std::vector<Tab> tabs);

class NavigationStackData final : public NodeData {
public:
    size_t depth = 0;
    std::function<std::string(size_t)> key;  // identity of the route at a depth (1-based)
    std::function<Node(size_t)> destination; // page of the route at a depth (1-based)
    std::function<void(size_t)> popTo;       // keep this many routes
    // Set when the frame is built, from the top page.
    std::string title;
    std::string subtitle;
    bool inlineTitle = false;
    bool backHidden = false;
    // The title of the page the back button returns to, when that page was shown before.
    std::string backTitle;
    std::vector<std::pair<ToolbarPlacement, const Node*>> toolbar;
    // The top page's own background colour, drawn behind the bar as well.
    std::optional<Color> background;
};

// A stack of pages bound to a path of route values: the root, then one page per route built by
// `destination`. Pages below the top keep their view state. The back button and the browser's
// back button pop the top route. `key` names a route for identity.
template <typename R>
Node NavigationStack(Binding<std::vector<R>> path, Node root,
                     std::function<Node(const R&)> destination,
                     std::function<std::string(const R&)> key) {
    auto data = makeFrameShared<NavigationStackData>();
    auto const routes = path.get();
    data->depth = routes.size();
    data->key = [routes, key](size_t depth) { return key(routes[depth - 1]); };
    data->destination = [routes, destination](size_t depth) {
        return destination(routes[depth - 1]);
    };
    data->popTo = [path](size_t keep) {
        auto current = path.get();
        if (keep < current.size()) {
            // Erased, not resized: route values need not have a default.
            current.erase(current.begin() + static_cast<std::ptrdiff_t>(keep), current.end());
            path.set(std::move(current));
        }
    };
    std::vector<Node> children;
    children.push_back(std::move(root));
    return Node(NodeKind::navigationStack, {}, std::move(children), std::move(data));
}

class PagerData final : public NodeData {
public:
    explicit PagerData(Binding<int> s) : selection(std::move(s)) {}
    Binding<int> selection;
};
// Pages side by side, one shown at a time, changed by swiping or through the binding.
Node PagedView(Binding<int> selection, std::vector<Node> pages);

class ScrollReaderData final : public NodeData {
public:
    explicit ScrollReaderData(std::function<Node(ScrollProxy)> b) : build(std::move(b)) {}
    std::function<Node(ScrollProxy)> build;
};
// Builds content that can scroll its scroll views to a child with an explicit id.
Node ScrollViewReader(std::function<Node(ScrollProxy)> build);

} // namespace qb::ui
