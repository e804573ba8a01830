#pragma once

#include "theme/Palette.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Image.h"
#include "ui/ShapeView.h"
#include "ui/testing/TestHost.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace qb::kit_test {

inline constexpr ColorMode bothModes[] = {ColorMode::light, ColorMode::dark};

inline const char* modeName(ColorMode mode) {
    return mode == ColorMode::light ? "light" : "dark";
}

// A host whose environment carries the palette and accent of `mode`.
inline void setMode(ui::TestHost& host, ColorMode mode) {
    Palette palette = themePalette(mode);
    host.setEnvironment<PaletteKey>(palette);
    host.setEnvironment<AccentKey>(palette.accent);
}

inline void collect(const ui::TestNode& node, const std::function<bool(const ui::TestNode&)>& match,
                    std::vector<ui::TestNode>& out) {
    if (match(node)) {
        out.push_back(node);
    }
    for (const ui::TestNode& child : node.children()) {
        collect(child, match, out);
    }
}

// Every node under `root` (itself included) that `match` accepts, in tree order.
inline std::vector<ui::TestNode> findWhere(const ui::TestNode& root,
                                           const std::function<bool(const ui::TestNode&)>& match) {
    std::vector<ui::TestNode> out;
    collect(root, match, out);
    return out;
}

inline bool isTemplateImage(const ui::TestNode& n) {
    return n.kind() == ui::NodeKind::image && n.data<ui::ImageData>().isTemplate;
}

// The icon views under `root`: the stack around each template image, which carries what the
// icon's users set on it.
inline std::vector<ui::TestNode> icons(const ui::TestNode& root) {
    return findWhere(root, [](const ui::TestNode& n) {
        if (n.kind() != ui::NodeKind::zstack) {
            return false;
        }
        auto children = n.children();
        return std::any_of(children.begin(), children.end(), isTemplateImage);
    });
}

inline ui::TestNode glyphOf(const ui::TestNode& icon) {
    for (const ui::TestNode& child : icon.children()) {
        if (isTemplateImage(child)) {
            return child;
        }
    }
    return {};
}

inline std::string assetOf(const ui::TestNode& icon) {
    return glyphOf(icon).data<ui::ImageData>().asset;
}

// The side of the square the glyph is fitted into.
inline double iconSize(const ui::TestNode& icon) {
    auto const& frame = glyphOf(icon).frame();
    return frame && frame->width ? *frame->width : 0;
}

// Shape nodes under `root`.
inline std::vector<ui::TestNode> shapes(const ui::TestNode& root) {
    return findWhere(root, [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::shape; });
}

inline std::optional<ui::Animation> animationOf(const ui::TestNode& node, std::size_t index = 0) {
    auto sets = node.modifiersOf<ui::modifier::AnimationSet>();
    if (index >= sets.size()) {
        return std::nullopt;
    }
    return sets[index]->animation;
}

inline std::size_t animationCount(const ui::TestNode& node) {
    return node.modifiersOf<ui::modifier::AnimationSet>().size();
}

} // namespace qb::kit_test
