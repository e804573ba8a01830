#pragma once

#include "ui/Node.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qb::ui {

// Moves any mix of nodes and views into one list of children.
template <typename... C>
std::vector<Node> nodes(C&&... children) {
    std::vector<Node> out;
    out.reserve(sizeof...(C));
    (out.emplace_back(std::forward<C>(children)), ...);
    return out;
}

inline constexpr double defaultSpacing = 8;

class StackData final : public NodeData {
public:
    StackData(Alignment a, double s) : alignment(a), spacing(s) {}
    Alignment alignment;
    double spacing;
};

struct VStackOptions {
    HorizontalAlignment alignment = HorizontalAlignment::center;
    double spacing = defaultSpacing;
};
struct HStackOptions {
    VerticalAlignment alignment = VerticalAlignment::center;
    double spacing = defaultSpacing;
};
struct ZStackOptions {
    Alignment alignment = Alignment::center;
};

Node VStack(VStackOptions options, std::vector<Node> children);
Node HStack(HStackOptions options, std::vector<Node> children);
Node ZStack(ZStackOptions options, std::vector<Node> children);

template <typename... C>
Node VStack(VStackOptions options, C&&... children) {
    return VStack(options, nodes(std::forward<C>(children)...));
}
template <typename... C>
Node HStack(HStackOptions options, C&&... children) {
    return HStack(options, nodes(std::forward<C>(children)...));
}
template <typename... C>
Node ZStack(ZStackOptions options, C&&... children) {
    return ZStack(options, nodes(std::forward<C>(children)...));
}

// Children side by side that wrap into rows like words; each row is left-aligned and its
// children centred vertically in it.
Node Flow(double spacing, std::vector<Node> children);
template <typename... C>
Node Flow(double spacing, C&&... children) {
    return Flow(spacing, nodes(std::forward<C>(children)...));
}

// Children laid out inline in their parent; modifiers on a group pass down to its texts.
Node Group(std::vector<Node> children);
template <typename... C>
Node Group(C&&... children) {
    return Group(nodes(std::forward<C>(children)...));
}

// One child per item, each identified by its key (so state follows the item, not its position).
template <typename Items, typename Build, typename Key>
Node ForEach(const Items& items, Build build, Key key) {
    std::vector<Node> children;
    for (auto const& item : items)
        children.push_back(Node(build(item)).id(key(item)));
    return Group(std::move(children));
}

// Renders nothing but keeps its place among its siblings.
inline Node Empty() {
    return Node();
}
// `node` when `condition` holds, else an empty node in its place.
inline Node If(bool condition, Node node) {
    return condition ? std::move(node) : Node();
}

class SpacerData final : public NodeData {
public:
    explicit SpacerData(std::optional<double> m) : minLength(m) {}
    std::optional<double> minLength;
};
// Takes the free space along its stack's axis, at least `minLength` (8 when not given).
Node Spacer(std::optional<double> minLength = std::nullopt);
Node Divider();

struct GridItem {
    enum class Kind : std::uint8_t { fixed, flexible, adaptive };
    Kind kind = Kind::flexible;
    double minimum = 10;
    double maximum = infinity;

    static GridItem fixed(double size) { return {Kind::fixed, size, size}; }
    static GridItem flexible(double minimum = 10, double maximum = infinity) {
        return {Kind::flexible, minimum, maximum};
    }
    // As many columns as fit, each at least `minimum` wide.
    static GridItem adaptive(double minimum, double maximum = infinity) {
        return {Kind::adaptive, minimum, maximum};
    }
};

class GridData final : public NodeData {
public:
    GridData(std::vector<GridItem> c, double s, HorizontalAlignment a)
        : columns(std::move(c)), spacing(s), alignment(a) {}
    std::vector<GridItem> columns;
    double spacing;
    HorizontalAlignment alignment;
};
struct GridOptions {
    double spacing = defaultSpacing;
    HorizontalAlignment alignment = HorizontalAlignment::center;
};
Node Grid(std::vector<GridItem> columns, GridOptions options, std::vector<Node> children);

class ScrollData final : public NodeData {
public:
    ScrollData(Axis a, bool s) : axes(a), showsIndicators(s) {}
    Axis axes;
    bool showsIndicators;
};
Node ScrollView(Node content, Axis axes = Axis::vertical, bool showsIndicators = true);

enum class ListStyle : std::uint8_t { plain, insetGrouped };
class ListData final : public NodeData {
public:
    explicit ListData(ListStyle s) : style(s) {}
    ListStyle style;
};
// A scrolling list of rows and sections; each child is a row or a Section.
Node List(ListStyle style, std::vector<Node> children);
template <typename... C>
Node List(ListStyle style, C&&... children) {
    return List(style, nodes(std::forward<C>(children)...));
}
// A section's first child is its header (Empty for none); the rest are its rows.
Node Section(Node header, std::vector<Node> rows);
template <typename... C>
Node Section(Node header, C&&... rows) {
    return Section(std::move(header), nodes(std::forward<C>(rows)...));
}

class GeometryData final : public NodeData {
public:
    explicit GeometryData(std::function<Node(Size)> b) : build(std::move(b)) {}
    std::function<Node(Size)> build;
};
// Takes the space offered and builds its content for that size, as the page measured it
// (zero until the first measurement arrives).
Node GeometryReader(std::function<Node(Size)> build);

} // namespace qb::ui
