/*
 * Renders the nodes that arrange others: stacks, grids, scroll views, lists, pagers and the small
 * pieces between them. Each case puts its classes and styles on the layer, fills it with the
 * rendered children where it has any, and returns how greedy the whole is. Stacks and groups pass
 * on the answer of their children, while scroll views, lists and pagers claim space for
 * themselves. A list hands its sections back to renderNode, and each section then calls
 * renderListRows for its own rows.
 */
#include "ui/FrameMemory.h"
#include "ui/Layout.h"
#include "ui/Modifiers.h"
#include "ui/Navigation.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/render/HtmlRendererParts.h"
#include "ui/render/Identity.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace qb::ui {

using namespace htmlparts;
using namespace modifier;

namespace {

// `element` as an inert copy: on the page but out of the focus order and the accessibility
// tree.
ElementRef inertCopy(const ElementRef& element) {
    // Elements are shared and constant, and the render cache may hold this one too, so the change
    // goes into a copy.
    auto copy = makeFrameShared<Element>(*element);
    // The opening tag has to end with its closing bracket, as the attribute goes in just before
    // the last character: a tag with one class becomes the same tag with the class and then inert.
    copy->open.insert(copy->open.size() - 1, " inert");
    // Sealing comes last, once the opening tag has its final text.
    copy->seal();
    return copy;
}

} // namespace

HtmlRenderer::Greedy HtmlRenderer::renderLayout(const Node& node, const Context& context,
                                                Layer& core) {
    std::uint64_t const identity = node.identity();
    std::string const target = targetAttr(targetId(identity));
    // Browsers drop a negative gap: a stack whose views overlap pulls each view after the first
    // back by a negative margin instead (class ng), and the style sheet stacks them in order.
    auto const stackSpacing = [](Layer& stack, double spacing) {
        // A spacing of -8 gives a gap of 0 and hands the -8 pixels to the style sheet as --ng. The
        // default spacing writes nothing, which leaves the style sheet's own gap in force.
        if (spacing < 0) {
            stack.addClass(CssClass::negativeSpacing);
            stack.addStyle("gap:0;--ng:" + px(spacing) + ";");
        } else if (spacing != defaultSpacing) {
            stack.addStyle("gap:" + px(spacing) + ";");
        }
    };
    switch (node.kind()) {
    case NodeKind::vstack: {
        auto const& d = node.dataAs<StackData>();
        core.addClass(CssClass::column);
        // Centre is what the style sheet is expected to do, so just the other alignments are
        // written. A column uses the horizontal half of the alignment and ignores the vertical
        // one; a row does the reverse.
        if (d.alignment.horizontal != HorizontalAlignment::center)
            core.addStyle(std::string("align-items:") + justify(d.alignment.horizontal) + ";");
        stackSpacing(core, d.spacing);
        return renderChildren(node, context, core.children);
    }
    case NodeKind::hstack: {
        auto const& d = node.dataAs<StackData>();
        core.addClass(CssClass::row);
        if (d.alignment.vertical != VerticalAlignment::center)
            core.addStyle(std::string("align-items:") + alignV(d.alignment.vertical) + ";");
        stackSpacing(core, d.spacing);
        return renderChildren(node, context, core.children);
    }
    case NodeKind::zstack: {
        auto const& d = node.dataAs<StackData>();
        core.addClass(CssClass::layered);
        // Layered views can be moved along both axes, so one deviation from the centre writes both
        // halves.
        if (d.alignment != Alignment::center)
            core.addStyle(std::string("justify-items:") + justify(d.alignment.horizontal) +
                          ";align-items:" + alignV(d.alignment.vertical) + ";");
        return renderChildren(node, context, core.children);
    }
    case NodeKind::flow:
        core.addClass(CssClass::flow);
        core.addStyle("gap:" + px(node.dataAs<StackData>().spacing) + ";");
        renderChildren(node, context, core.children);
        // The greed of the children is dropped: a flow does not stretch even when it holds a view
        // that would.
        return {};
    case NodeKind::grid: {
        auto const& d = node.dataAs<GridData>();
        core.addClass(CssClass::grid);
        std::string columns;
        for (auto const& c : d.columns) {
            // A column without an upper bound takes a share of the free width, as infinity has no
            // length in pixels.
            std::string const max = std::isinf(c.maximum) ? "1fr" : px(c.maximum);
            switch (c.kind) {
            case GridItem::Kind::fixed:
                columns += px(c.minimum) + " ";
                break;
            case GridItem::Kind::flexible:
                columns += "minmax(" + px(c.minimum) + "," + max + ") ";
                break;
            // An adaptive entry stands for as many columns as fit: with a minimum of 100, no
            // maximum and no gap, a width of 350 gets three, which then share the remaining 50.
            case GridItem::Kind::adaptive:
                columns += "repeat(auto-fill,minmax(" + px(c.minimum) + "," + max + ")) ";
                break;
            }
        }
        // The fallback ends in a space like the entries above, because the last character is cut
        // off in either case.
        if (columns.empty())
            columns = "1fr ";
        columns.pop_back();
        core.addStyle("grid-template-columns:" + columns + ";gap:" + px(d.spacing) +
                      ";justify-items:" +
                      (d.alignment == HorizontalAlignment::leading    ? "start"
                       : d.alignment == HorizontalAlignment::trailing ? "end"
                                                                      : "center") +
                      ";");
        renderChildren(node, context, core.children);
        // A grid claims the full width whatever its cells report, and is as tall as its content.
        return {true, false};
    }
    case NodeKind::scroll: {
        auto const& d = node.dataAs<ScrollData>();
        // Everything but a purely horizontal view is treated as scrolling vertically, here and in
        // the flags returned below.
        core.addClass(d.axes == Axis::horizontal ? CssClass::horizontalScroll
                                                 : CssClass::verticalScroll);
        if (!d.showsIndicators)
            core.addClass(CssClass::noIndicators);
        // Without a control inside, the keyboard reaches the content by focusing the view
        // itself, whose arrow keys then scroll it.
        if (!holdsControl(node))
            core.attrs += " tabindex=\"0\"";
        Greedy const inner = renderChildren(node, context, core.children);
        // A horizontal view does not claim height, since it takes that from its content. Both
        // forms may become narrower than what they hold.
        return {true, d.axes != Axis::horizontal, d.axes != Axis::horizontal, inner.words, true};
    }
    case NodeKind::list:
        core.addClass(CssClass::list, node.dataAs<ListData>().style == ListStyle::plain
                                          ? CssClass::plainList
                                          : CssClass::insetList);
        core.attrs = " role=\"list\"";
        renderListRows(node, 0, context, core.children);
        return {true, true, true, true, true};
    case NodeKind::listSection: {
        core.addClass(CssClass::listSection);
        auto const& children = node.children();
        // The first child is the place of the header, and the rows start at the second even when
        // the header is empty. A section without a header therefore still needs an empty first
        // child, or its first row would be lost.
        if (!children.empty() && hasContent(children[0])) {
            Layer header;
            header.addClass(CssClass::listHeader);
            renderNode(children[0], context, header.children);
            core.children.push_back(
                header.finish(mixIdentity(identity, identityStep::layer + 1001)));
        }
        Layer rows;
        rows.addClass(CssClass::listRows);
        renderListRows(node, 1, context, rows.children);
        // Header and rows use numbers of their own, 1001 and 1002, next to the 1000 of a row's
        // wrapper, so the ids derived from one identity stay distinct.
        core.children.push_back(rows.finish(mixIdentity(identity, identityStep::layer + 1002)));
        return {true, false};
    }
    case NodeKind::group:
        core.addClass(CssClass::group);
        return renderChildren(node, context, core.children);
    case NodeKind::spacer: {
        core.addClass(CssClass::spacer);
        if (auto const m = node.dataAs<SpacerData>().minLength)
            core.addStyle("--m:" + px(*m) + ";");
        // A spacer reports no greed here; its minimum length, if it has one, is passed to the
        // style sheet as --m.
        return {};
    }
    case NodeKind::divider:
        core.addClass(CssClass::divider);
        core.attrs = " role=\"separator\"";
        return {};
    case NodeKind::geometry:
        core.addClass(CssClass::geometryReader);
        core.attrs = " data-m=\"" + target + "\"";
        // What the children report is not used: the reader takes all the space offered, whatever
        // it holds.
        renderChildren(node, context, core.children);
        return {true, true, false, true, true};
    case NodeKind::pager: {
        auto const& d = node.dataAs<PagerData>();
        core.addClass(CssClass::pager);
        int const selected = d.selection.get();
        // The pager takes the focus and turns its pages with the arrow keys; the pages not
        // shown are out of the focus order and the accessibility tree.
        core.attrs = " data-pager=\"" + target + "\" data-page=\"" + std::to_string(selected) +
                     "\" tabindex=\"0\"";
        renderChildren(node, context, core.children);
        // This has to follow the rendering of the pages, as it swaps their finished elements in
        // this layer's list. The index counts elements, so a page meets its number as long as each
        // page before it gives exactly one. A selection outside the range leaves all pages inert.
        for (size_t i = 0; i < core.children.size(); ++i) {
            if (static_cast<int>(i) != selected)
                core.children[i] = inertCopy(core.children[i]);
        }
        return {true, true, true, true, true};
    }
    default:
        return renderChildren(node, context, core.children);
    }
}

// Wraps each child from `first` on in a list row and appends it to `out`. Children without content
// get no row, so they leave no blank line or separator behind.
void HtmlRenderer::renderListRows(const Node& node, size_t first, const Context& context,
                                  std::vector<ElementRef>& out) {
    auto const& children = node.children();
    // Marks the first row this call wraps, not the first child: if child 0 is empty, child 1 gets
    // the class.
    bool firstRow = true;
    for (size_t i = first; i < children.size(); ++i) {
        auto const& row = children[i];
        if (!hasContent(row))
            continue;
        // A section brings its own rows, so it is added as it is and not wrapped in another one.
        if (row.kind() == NodeKind::listSection) {
            renderNode(row, context, out);
            continue;
        }
        Context rowContext = context;
        // The walk goes from the last modifier to the first, so the one at index 0 is applied last
        // and wins: red at 0 and blue at 1 give a red row. A separator without a tint keeps a tint
        // set before it, and a Disabled whose value is false does not enable the row again.
        for (auto it = row.modifiers().rbegin(); it != row.modifiers().rend(); ++it) {
            if (auto const* b = std::get_if<ListRowBackground>(&*it))
                rowContext.rowBackground = b->color;
            else if (auto const* s = std::get_if<ListRowSeparator>(&*it)) {
                if (s->tint)
                    rowContext.separatorTint = s->tint;
                rowContext.separatorHidden = s->hidden;
            } else if (auto const* d = std::get_if<Disabled>(&*it); d && d->value)
                rowContext.enabled = false;
        }
        Layer wrapper;
        wrapper.addClass(CssClass::listRow);
        if (firstRow)
            wrapper.addClass(CssClass::firstRow);
        firstRow = false;
        wrapper.attrs = " role=\"listitem\"";
        if (!rowContext.enabled) {
            wrapper.addClass(CssClass::disabledRow);
            wrapper.attrs += " aria-disabled=\"true\"";
        }
        // Colours the row does not set itself come from the context around the list, as rowContext
        // started as its copy.
        if (rowContext.rowBackground)
            wrapper.addStyle("--rb:" + rowContext.rowBackground->css() + ";");
        if (rowContext.separatorTint)
            wrapper.addStyle("--rs:" + rowContext.separatorTint->css() + ";");
        if (rowContext.separatorHidden)
            wrapper.addClass(CssClass::noSeparator);
        // The row gets the outer context. rowContext serves the wrapper alone, and the modifiers
        // read above are still on the row for its own render.
        renderNode(row, context, wrapper.children);
        // The wrapper's id comes from the row's identity and not from its index, so it goes with
        // the row.
        out.push_back(wrapper.finish(mixIdentity(row.identity(), identityStep::layer + 1000)));
    }
}

} // namespace qb::ui
