#pragma once

#include "ui/Geometry.h"
#include "ui/Image.h"
#include "ui/Modifiers.h"
#include "ui/Node.h"
#include "ui/render/Html.h"
#include "ui/render/HtmlRenderer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Shared by the files that make up the HTML renderer; included by nothing else.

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
    for (char const c : text) {
        if (c == ' ' || c == '\n' || c == '\t') {
            run = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            longest = std::max(longest, ++run);
        }
    }
    return longest;
}

// A short text with a number in it ("0 / 20", "Předmětů: 12", "3×") is a figure: it reads as
// one thing and never breaks over lines.
inline bool isFigure(std::string_view text) {
    size_t characters = 0;
    size_t spaces = 0;
    bool digit = false;
    for (char const c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
        if (c == ' ')
            ++spaces;
        else if (c == '\n')
            return false;
        digit = digit || (c >= '0' && c <= '9');
    }
    return digit && characters <= 20 && spaces <= 3;
}

inline bool hasContent(const Node& node) {
    return node.kind() != NodeKind::empty;
}

inline std::string iconUrl(const std::string& asset) {
    if (!isValidAssetName(asset))
        return {};
    return "url(/assets/" + asset + ".svg)";
}

} // namespace htmlparts

// An element being assembled from a node's core and the modifiers that fit on it. When a
// modifier cannot go on the current element without changing what it means (padding outside a
// background, a second frame), the current element is wrapped in a new one.
struct HtmlRenderer::Layer {
    std::string tag = "div";
    bool isVoid = false;
    std::string classes;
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

    void addClass(std::string_view c) {
        if (!classes.empty())
            classes += ' ';
        classes += c;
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
            addClass("blk");
        }
    }
    void positioned() {
        if (classes.find("rel") == std::string::npos)
            addClass("rel");
    }

    ElementRef finish(std::uint64_t id);
};

} // namespace qb::ui
