#pragma once

#include "platform/Utf8.h"
#include "ui/Geometry.h"
#include "ui/IconSprite.h"
#include "ui/Image.h"
#include "ui/Modifiers.h"
#include "ui/Node.h"
#include "ui/render/CssClassList.h"
#include "ui/render/Html.h"
#include "ui/render/HtmlRenderer.h"

#include <algorithm>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Shared by the files that make up the HTML renderer and its modifiers (modifiers/); included by
// nothing else.

namespace qb::ui {

namespace htmlparts {

inline std::string num(double v) {
    return numberText(v);
}

inline std::string px(double v) {
    std::string out;
    appendNumber(out, v);
    out += "px";
    return out;
}

inline const char* justify(HorizontalAlignment a) {
    switch (a) {
    case HorizontalAlignment::leading:
        return "flex-start";
    case HorizontalAlignment::trailing:
        return "flex-end";
    case HorizontalAlignment::center:
        break;
    }
    return "center";
}

inline const char* alignV(VerticalAlignment a) {
    switch (a) {
    case VerticalAlignment::top:
        return "flex-start";
    case VerticalAlignment::bottom:
        return "flex-end";
    case VerticalAlignment::firstTextBaseline:
        return "baseline";
    case VerticalAlignment::lastTextBaseline:
        return "last baseline";
    case VerticalAlignment::center:
        break;
    }
    return "center";
}

inline const char* textAlign(HorizontalAlignment a) {
    switch (a) {
    case HorizontalAlignment::center:
        return "center";
    case HorizontalAlignment::trailing:
        return "right";
    case HorizontalAlignment::leading:
        break;
    }
    return "left";
}

inline void attr(std::string& out, const char* name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    appendEscapedHtml(out, value);
    out += '"';
}

inline std::string targetAttr(std::uint64_t id) {
    return elementId(id);
}

inline bool isGreedy(NodeKind kind) {
    return kind == NodeKind::shape || kind == NodeKind::image || kind == NodeKind::canvas ||
           kind == NodeKind::geometry;
}

// An icon given a font of its own is as large as that font, as a symbol set in a text is; any
// other icon fills the space it is offered.
inline bool isFontSizedIcon(const Node& node) {
    return node.kind() == NodeKind::image && node.dataAs<ImageData>().isTemplate &&
           node.find<modifier::FontSet>() != nullptr;
}

inline bool isGreedyNode(const Node& node) {
    return isGreedy(node.kind()) && !isFontSizedIcon(node);
}

// The longest run of characters with no space in a text: a word that long (a link, a path) is
// no label and may break anywhere to stay inside its box.
inline size_t longestUnbrokenRun(std::string_view text) {
    size_t longest = 0;
    size_t run = 0;
    for (size_t at = 0; at < text.size();) {
        auto const [c, length] = utf8ScalarAt(text, at);
        at += length;
        if (c == U' ' || c == U'\n' || c == U'\t')
            run = 0;
        else
            longest = std::max(longest, ++run);
    }
    return longest;
}

// A short text with a number in it ("0 / 20", "Předmětů: 12", "3×") is a figure: it reads as
// one thing and never breaks over lines.
inline bool isFigure(std::string_view text) {
    size_t characters = 0;
    size_t spaces = 0;
    bool digit = false;
    for (size_t at = 0; at < text.size();) {
        auto const [c, length] = utf8ScalarAt(text, at);
        at += length;
        ++characters;
        if (c == U' ')
            ++spaces;
        else if (c == U'\n')
            return false;
        digit = digit || (c >= U'0' && c <= U'9');
    }
    return digit && characters <= 20 && spaces <= 3;
}

inline bool hasContent(const Node& node) {
    return node.kind() != NodeKind::empty;
}

// Whether a view or anything inside it takes the keyboard focus.
inline bool holdsControl(const Node& node) {
    switch (node.kind()) {
    case NodeKind::button:
    case NodeKind::textField:
    case NodeKind::toggle:
    case NodeKind::slider:
    case NodeKind::picker:
    case NodeKind::link:
    case NodeKind::tabView:
    case NodeKind::pager:
        return true;
    default:
        break;
    }
    for (auto const& m : node.modifiers()) {
        if (std::holds_alternative<modifier::OnTap>(m) ||
            std::holds_alternative<modifier::AccessibilityAdjustable>(m))
            return true;
        if (auto const* overlay = std::get_if<modifier::Overlay>(&m);
            overlay && holdsControl(*overlay->view))
            return true;
    }
    return std::any_of(node.children().begin(), node.children().end(), holdsControl);
}

inline std::string iconUrl(const std::string& asset) {
    if (!isValidAssetName(asset))
        return {};
    return "url(" + assetAddress(asset) + ")";
}

} // namespace htmlparts

// What a node's own render made around the elements of its children: each render of a child
// it asked for, and where each element those renders made lies in the node's outermost element.
// While the node's own content, what it inherits and what it reads of its children stay the same,
// its render differs only by those elements, as long as each child's render makes as many
// elements and is as greedy as before.
struct RenderShell {
    struct Call {
        std::uint32_t child = 0; // its index among the node's children
        std::uint32_t count = 0; // how many elements it made
        HtmlRenderer::Context context;
        HtmlRenderer::Greedy greedy;
    };
    std::uint64_t key = 0;
    std::vector<Call> calls;
    // The children's elements in order, each as the child indices that lead to it from the
    // node's outermost element: element i takes steps[ends[i - 1]] up to steps[ends[i]].
    std::vector<std::uint32_t> steps;
    std::vector<std::uint32_t> ends;
};

struct HtmlRenderer::Recording {
    const Node* node = nullptr;
    std::vector<RenderShell::Call> calls;
    std::vector<const Element*> elements;

    bool holds(const Node& child) const {
        auto const& children = node->children();
        return !children.empty() && &child >= children.data() &&
               &child < children.data() + children.size();
    }
};

// An element being assembled from a node's core and the modifiers that fit on it. When a
// modifier cannot go on the current element without changing what it means (padding outside a
// background, a second frame), the current element is wrapped in a new one.
struct HtmlRenderer::Layer {
    std::string tag = "div";
    bool isVoid = false;
    CssClassList classes;
    std::string style;
    std::string attrs;
    std::string inner;
    std::vector<ElementRef> children;
    std::vector<ElementRef> before;
    std::vector<ElementRef> after;

    EdgeInsets padding;
    bool hasPadding = false;
    bool frame = false;
    bool background = false;
    bool border = false;
    bool outline = false;
    bool clip = false;
    bool effect = false;
    bool handler = false;
    bool views = false;
    // A template icon draws its colour through a mask, which would also cut away a box drawn
    // on its own element: padding, backgrounds and borders go on a wrapper.
    bool masked = false;
    std::string radius;
    double opacity = 1;
    std::string transform;
    std::string filter;
    // Inherited text properties: the first (innermost) setting on this element wins.
    std::optional<std::string> font, weight, italic, digits, color, tint, tracking, textCase,
        textAlign, scheme, animation;

    template <std::same_as<CssClass>... More>
    void addClass(CssClass c, More... more) {
        classes.add(c);
        (classes.add(more), ...);
    }
    void addStyle(std::string_view s) { style += s; }
    bool acceptsPadding() const {
        return !frame && !background && !border && !outline && !clip && !effect && !views;
    }
    bool acceptsBox() const { return !clip && !effect && !masked; }
    // A box inside a button becomes a span the style sheet lays out as a block, so the button
    // holds only phrasing content.
    void keepPhrasing(bool phrasing) {
        if (phrasing && tag == "div") {
            tag = "span";
            addClass(CssClass::phrasingBlock);
        }
    }
    void positioned() { addClass(CssClass::positioned); }

    // A hash of everything the layer's element is made of besides its children, for a layer
    // of a tag, classes, style, attributes and text alone; nothing for one with more.
    std::optional<std::uint64_t> plainKey() const;
    ElementRef finish(std::uint64_t id);
};

} // namespace qb::ui
