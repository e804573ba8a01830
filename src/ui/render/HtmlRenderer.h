#pragma once

#include "ui/render/Frame.h"
#include "ui/render/Html.h"
#include "ui/render/RenderCache.h"

#include <optional>

namespace qb::ui {

using ElementRef = std::shared_ptr<const Element>;

// Turns a built frame into the page's elements: stacks become flex boxes, modifiers become
// styles on the element or on wrapping elements where their order needs one, handlers become
// data attributes naming their targets. Every text is escaped.
class HtmlRenderer {
public:
    explicit HtmlRenderer(const ui::Frame& frame) : m_frame(frame) {}
    // Takes unchanged subtrees from `cache` and records what it renders afresh there.
    HtmlRenderer(const ui::Frame& frame, RenderCache* cache) : m_frame(frame), m_cache(cache) {}

    ElementRef render();

    // Ids of the fixed elements around the content.
    static constexpr std::uint64_t appIdentity = 2;
    static constexpr std::uint64_t mainIdentity = 3;
    static constexpr std::uint64_t layersIdentity = 4;

private:
    // Renders each modifier (modifiers/ModifierVisits.h).
    friend class ModifierRender;

    struct Context {
        bool enabled = true;
        std::optional<int> lineLimit;
        double minimumScale = 1;
        std::optional<Color> rowBackground;
        std::optional<Color> separatorTint;
        bool separatorHidden = false;
        // Inside a button, where only phrasing elements are valid HTML.
        bool phrasing = false;
        // Inside a radio group: its toggles are radio buttons.
        bool radioGroup = false;
    };
    struct Layer;
    // Whether a view takes all the width (h) or height (v) offered, as the phone layout's
    // greedy views do; the page stretches such views and the containers that hold them. Where
    // the height comes from a view that scrolls (scrolls), the view may shrink to any height;
    // otherwise it keeps at least the height of its content.
    // A view holding text keeps at least the width of its longest word in a row (words), unless
    // something in it may narrow below its content (gives: a text cut with an ellipsis, a
    // field, a view that scrolls or draws at any size), which then gives way instead.
    // A view whose width (ownW) or height (ownH) is its own (a fixed frame, or views of fixed
    // size alone) never shrinks along its stack: the views beside it give way.
    struct Greedy {
        bool h = false;
        bool v = false;
        bool scrolls = false;
        bool words = false;
        bool gives = false;
        bool ownW = false;
        bool ownH = false;
        // Holds a view that shrinks first (shrinksFirst), up to the column that fills.
        bool yields = false;
        friend bool operator==(const Greedy&, const Greedy&) = default;
    };
    // Made while a node is rendered afresh: the renders of its children it asked for.
    struct Recording;
    friend struct RenderShell;

    Greedy renderNode(const Node& node, const Context& context, std::vector<ElementRef>& out);
    // renderNode without noting the render for the node around it.
    Greedy renderPlaced(const Node& node, const Context& outer, std::vector<ElementRef>& out);
    // Renders the node afresh, and notes where its children's elements lie in what it made.
    Greedy renderRecorded(const Node& node, const Context& context, std::uint64_t shellKey,
                          std::vector<ElementRef>& out, std::shared_ptr<const RenderShell>& shell);
    // The node's last elements with its children rendered again in their places; null when a
    // child's render no longer fits the node's (another count of elements or another
    // greediness), which then renders afresh.
    ElementRef renderAround(const Node& node, const RenderShell& shell, const ElementRef& last);
    // What the node's own render depends on: its own content, what it inherits, and what it
    // reads of its children.
    static std::uint64_t shellKey(const Node& node, std::uint64_t inherited);
    Greedy renderFresh(const Node& node, const Context& context, std::vector<ElementRef>& out);
    Greedy renderCore(const Node& node, const Context& context, Layer& core);
    // The node kinds renderCore hands on, one family each.
    Greedy renderLayout(const Node& node, const Context& context, Layer& core);
    Greedy renderContent(const Node& node, const Context& context, Layer& core);
    Greedy renderControl(const Node& node, const Context& context, Layer& core);
    Greedy renderChildren(const Node& node, const Context& context, std::vector<ElementRef>& out);
    void renderListRows(const Node& node, size_t first, const Context& context,
                        std::vector<ElementRef>& out);
    void renderNavigation(const Node& node, const Context& context, Layer& core);
    ElementRef navigationBar(const Node& node, const Context& context, bool back);
    void renderTabs(const Node& node, const Context& context, Layer& core);
    ElementRef tabBar(const Node& node);
    ElementRef renderPresentation(const Presentation& p, bool covered);
    // Finishes one of the elements the page's frame is made of (the app, the content, the
    // layers, a presentation's wrappers): the last frame's element when the layer is as it was,
    // with the new children put into it when they changed.
    ElementRef finishFrame(Layer& layer, std::uint64_t id);
    // A template icon (drawn in the current colour) of the named asset.
    ElementRef iconElement(std::uint64_t id, const std::string& asset);
    // The role and state attributes of a node's core element, from its traits and modifiers.
    std::string accessibilityAttributes(const Node& node, AccessibilityTrait traits,
                                        const Context& context) const;

    const ui::Frame& m_frame;
    RenderCache* m_cache = nullptr;
    Recording* m_recording = nullptr;
};

} // namespace qb::ui
