/*
 * Builds the parts that surround ordinary content: sheets, alerts and confirmations laid over the
 * page, a navigation stack's bar and page, and a tab view's content, accessory and row of tabs.
 * Each part is assembled as a Layer, finished into an element from the inside out and pushed into
 * its parent's children, so push order is page order. Inner elements take their owner's identity
 * mixed with a fixed offset, which must stay unique within that owner. The two bars hash what they
 * show and, when m_cache is set, reuse the element stored under their identity if the hash still
 * matches.
 */
#include "ui/Modifiers.h"
#include "ui/Navigation.h"
#include "ui/NavigationBarAppearance.h"
#include "ui/PageLanguage.h"
#include "ui/render/ContentHash.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/render/HtmlRendererParts.h"
#include "ui/render/Identity.h"

#include <string_view>
#include <utility>
#include <vector>

namespace qb::ui {

using namespace htmlparts;
using namespace modifier;

// Returns one layer holding a scrim and, after it, the sheet or the box. A sheet returns early;
// alerts and confirmations share the rest. Both paths use the low offsets from layer + 1, which
// cannot clash because one presentation takes a single path.
ElementRef HtmlRenderer::renderPresentation(const Presentation& p, bool covered) {
    Layer layer;
    // One target id, made from the presentation's identity, goes on the sheet or box as data-sheet
    // and on a dismissing scrim as data-dismiss, so both name the same presentation.
    std::string const dismiss = targetAttr(targetId(p.identity));
    // The layer lies outside the content, so it takes the colour scheme its content asks for.
    if (auto const* scheme = p.content.findLast<PreferredColorScheme>())
        layer.addStyle(scheme->scheme == ColorScheme::dark ? "color-scheme:dark;"
                                                           : "color-scheme:light;");
    if (p.kind == Presentation::Kind::sheet) {
        layer.addClass(CssClass::presentationLayer, CssClass::sheetLayer);
        // A covered layer stays in the page, but inert keeps clicks and focus out of it while
        // another lies above.
        if (covered)
            layer.attrs += " inert";
        Layer scrim;
        scrim.addClass(CssClass::scrim);
        scrim.attrs = " data-dismiss=\"" + dismiss + "\"";
        layer.children.push_back(
            finishFrame(scrim, mixIdentity(p.identity, identityStep::layer + 1)));
        Layer sheet;
        sheet.addClass(CssClass::sheet);
        sheet.attrs = " role=\"dialog\" aria-modal=\"true\" data-sheet=\"" + dismiss +
                      "\" data-detent=\"" + (p.detent == SheetDetent::medium ? "medium" : "large") +
                      "\"";
        // With one detent or none listed there is nothing to resize between, so data-detents needs
        // at least two. The data-detent above is written either way, and any value but medium
        // comes out as large.
        bool const canResize = p.options.detents.size() > 1;
        if (canResize)
            sheet.attrs += " data-detents=\"both\"";
        // The grabber is decoration, so it is hidden from screen readers. It goes in before the
        // body and so comes first in the sheet.
        if (p.options.dragIndicator) {
            Layer grabber;
            grabber.addClass(CssClass::grabber);
            grabber.attrs = " aria-hidden=\"true\"";
            sheet.children.push_back(
                finishFrame(grabber, mixIdentity(p.identity, identityStep::layer + 2)));
        }
        Layer body;
        body.addClass(CssClass::sheetBody);
        // The content starts from a default Context, so nothing inherited from the place that
        // presents it reaches into the sheet.
        renderNode(p.content, Context{}, body.children);
        sheet.children.push_back(
            finishFrame(body, mixIdentity(p.identity, identityStep::layer + 3)));
        layer.children.push_back(
            finishFrame(sheet, mixIdentity(p.identity, identityStep::layer + 4)));
        return finishFrame(layer, p.identity);
    }
    bool const dialog = p.kind == Presentation::Kind::confirmation;
    layer.addClass(CssClass::presentationLayer,
                   dialog ? CssClass::confirmationLayer : CssClass::alertLayer);
    if (covered)
        layer.attrs += " inert";
    Layer scrim;
    scrim.addClass(CssClass::scrim);
    // Of the two kinds, the confirmation alone gets a dismissing scrim; an alert's scrim carries
    // no target, which leaves its buttons to answer it.
    if (dialog)
        scrim.attrs = " data-dismiss=\"" + dismiss + "\"";
    layer.children.push_back(finishFrame(scrim, mixIdentity(p.identity, identityStep::layer + 1)));
    Layer box;
    box.addClass(dialog ? CssClass::confirmation : CssClass::alert);
    box.attrs =
        std::string(" role=\"alertdialog\" aria-modal=\"true\" data-sheet=\"") + dismiss + "\"";
    // An empty title or message adds no element. Offsets are fixed rather than counted, so the
    // message keeps layer + 3 whether or not a title stands before it.
    if (!p.title.empty()) {
        Layer title;
        title.tag = "span";
        title.addClass(CssClass::alertTitle);
        appendEscapedHtml(title.inner, p.title);
        box.children.push_back(
            finishFrame(title, mixIdentity(p.identity, identityStep::layer + 2)));
    }
    if (!p.message.empty()) {
        Layer message;
        message.tag = "span";
        message.addClass(CssClass::alertMessage);
        appendEscapedHtml(message.inner, p.message);
        box.children.push_back(
            finishFrame(message, mixIdentity(p.identity, identityStep::layer + 3)));
    }
    Layer buttons;
    buttons.addClass(CssClass::alertButtons);
    for (size_t i = 0; i < p.buttons.size(); ++i) {
        auto const& b = p.buttons[i];
        Layer button;
        button.tag = "button";
        // The target combines the presentation's identity with the button's position, so
        // reordering p.buttons changes which button a target stands for.
        button.attrs = " type=\"button\" data-t=\"" + targetAttr(targetId(p.identity, i)) + "\"";
        button.addClass(CssClass::alertButton);
        if (b.role == ButtonRole::cancel)
            button.addClass(CssClass::cancel);
        else if (b.role == ButtonRole::destructive)
            button.addClass(CssClass::destructive);
        appendEscapedHtml(button.inner, b.label);
        // Buttons count up from layer + 10 (the first takes 10, the third 12), so however many
        // there are, they never meet the fixed parts at 1 to 5.
        buttons.children.push_back(
            finishFrame(button, mixIdentity(p.identity, identityStep::layer + 10 + i)));
    }
    box.children.push_back(finishFrame(buttons, mixIdentity(p.identity, identityStep::layer + 4)));
    layer.children.push_back(finishFrame(box, mixIdentity(p.identity, identityStep::layer + 5)));
    return finishFrame(layer, p.identity);
}

// Fills the core layer it is handed instead of returning an element: the bar first, if there is
// one, then a page holding the node's children.
void HtmlRenderer::renderNavigation(const Node& node, const Context& context, Layer& core) {
    auto const& data = node.dataAs<NavigationStackData>();
    std::uint64_t const identity = node.identity();
    core.addClass(CssClass::navigationStack);
    // The page tells a push from a pop by the depth, to move the focus.
    core.attrs += " data-depth=\"" + std::to_string(data.depth) + "\"";
    // addStyle only appends text, so each declaration must end with its own semicolon or the next
    // one would run into it.
    if (data.background)
        core.addStyle("background:" + data.background->css() + ";");
    // At depth 0 there is no page to return to, so the back button is left out there even when it
    // is not hidden.
    bool const back = data.depth > 0 && !data.backHidden;
    // A subtitle alone does not bring up the bar; it shows only beside a back button, a title or a
    // toolbar item.
    if (back || !data.title.empty() || !data.toolbar.empty())
        core.children.push_back(navigationBar(node, context, back));
    Layer page;
    page.addClass(CssClass::page);
    renderChildren(node, context, page.children);
    core.children.push_back(page.finish(mixIdentity(identity, identityStep::layer + 2002)));
}

// The bar above a stack's pages. It is drawn again only when something it shows changed: each
// update below a stack renders the stack afresh, and the bar is most of what it draws itself.
ElementRef HtmlRenderer::navigationBar(const Node& node, const Context& context, bool back) {
    // Works in three steps: render the toolbar items, hash everything the bar shows, then return
    // the cached element or build and store a new one.
    auto const& data = node.dataAs<NavigationStackData>();
    std::uint64_t const identity = node.identity();
    // The offsets from 2001 up keep clear of renderFresh, which numbers the wrappers of this same
    // node from layer + 1.
    std::uint64_t const barIdentity = mixIdentity(identity, identityStep::layer + 2001);
    bool const large = !data.inlineTitle && !data.title.empty();
    std::vector<ElementRef> leadingItems;
    std::vector<ElementRef> trailingItems;
    // The items are rendered before the cache is asked, because their ids and tree hashes are part
    // of the key. Within each side they keep the toolbar's order.
    for (auto const& [placement, item] : data.toolbar) {
        bool const left = placement == ToolbarPlacement::cancellationAction ||
                          placement == ToolbarPlacement::topBarLeading;
        renderNode(*item, context, left ? leadingItems : trailingItems);
    }
    // Whatever the bar draws must be added here too; a value left out could change while the old
    // element is still returned.
    ContentHasher h;
    h.add(back);
    // Hashes the name as it will be shown, fallback included, and skips it when no button is
    // drawn.
    if (back)
        h.add(std::string_view(data.backTitle.empty() ? backButtonName() : data.backTitle));
    h.add(std::string_view(data.title));
    h.add(std::string_view(data.subtitle));
    h.add(large);
    // These fonts are not part of the node's data, so a change to them has to reach the key
    // separately.
    if (auto const& fonts = navigationBarTitleFonts()) {
        h.add(fonts->large);
        h.add(fonts->inlineTitle);
    }
    for (auto const* items : {&leadingItems, &trailingItems}) {
        // The count marks where one side ends: items a and b both leading give 2, a, b, 0, while
        // one on each side gives 1, a, 1, b.
        h.add(static_cast<std::uint64_t>(items->size()));
        for (auto const& item : *items) {
            h.add(item->id);
            h.add(item->treeHash);
        }
    }
    std::uint64_t const key = h.value();
    // The identity finds the entry and the key tells whether it is current. Without a cache the
    // bar is built on each call.
    if (m_cache) {
        if (auto const* hit = m_cache->find(barIdentity); hit && hit->key == key)
            return hit->element;
    }
    Layer bar;
    bar.addClass(CssClass::navigationBar);
    if (large)
        bar.addClass(CssClass::largeTitle);
    Layer leading;
    leading.addClass(CssClass::barLeading);
    if (back) {
        Layer button;
        button.tag = "button";
        button.addClass(CssClass::backButton);
        button.attrs = " type=\"button\"";
        // Named, as the platform shows it, after the page it returns to.
        attr(button.attrs, "aria-label",
             data.backTitle.empty() ? backButtonName() : data.backTitle);
        button.attrs += " data-t=\"" + targetAttr(targetId(identity)) + "\"";
        button.children.push_back(
            iconElement(mixIdentity(identity, identityStep::layer + 2010), "ph-caret-left"));
        leading.children.push_back(
            button.finish(mixIdentity(identity, identityStep::layer + 2011)));
    }
    Layer trailing;
    trailing.addClass(CssClass::barTrailing);
    // The items are moved from here on, so the hashing above must come first. The back button,
    // already pushed, stays ahead of the leading items.
    for (auto& item : leadingItems)
        leading.children.push_back(std::move(item));
    for (auto& item : trailingItems)
        trailing.children.push_back(std::move(item));
    Layer titles;
    titles.addClass(CssClass::barTitles);
    if (!data.title.empty()) {
        Layer title;
        title.tag = "span";
        title.addClass(CssClass::barTitle);
        // Focusable from script: a pushed page without a back button puts the focus here.
        title.attrs = " role=\"heading\" aria-level=\"1\" tabindex=\"-1\"";
        if (auto const& fonts = navigationBarTitleFonts())
            title.addStyle(large ? fonts->large.css() : fonts->inlineTitle.css());
        appendEscapedHtml(title.inner, data.title);
        titles.children.push_back(title.finish(mixIdentity(identity, identityStep::layer + 2012)));
    }
    if (large) {
        // The inline title the large one collapses to while the page scrolls; the page
        // shows one or the other, and the large one stays the heading.
        Layer collapsed;
        collapsed.tag = "span";
        collapsed.addClass(CssClass::barInlineTitle);
        collapsed.attrs = " aria-hidden=\"true\"";
        if (auto const& fonts = navigationBarTitleFonts())
            collapsed.addStyle(fonts->inlineTitle.css());
        appendEscapedHtml(collapsed.inner, data.title);
        // Pushed straight onto the bar before the three groups below, so it is the bar's first
        // child, outside the titles.
        bar.children.push_back(collapsed.finish(mixIdentity(identity, identityStep::layer + 2017)));
    }
    if (!data.subtitle.empty()) {
        Layer subtitle;
        subtitle.tag = "span";
        subtitle.addClass(CssClass::barSubtitle);
        appendEscapedHtml(subtitle.inner, data.subtitle);
        titles.children.push_back(
            subtitle.finish(mixIdentity(identity, identityStep::layer + 2013)));
    }
    bar.children.push_back(leading.finish(mixIdentity(identity, identityStep::layer + 2014)));
    bar.children.push_back(titles.finish(mixIdentity(identity, identityStep::layer + 2015)));
    bar.children.push_back(trailing.finish(mixIdentity(identity, identityStep::layer + 2016)));
    ElementRef element = bar.finish(barIdentity);
    if (m_cache)
        m_cache->put({barIdentity, key, element});
    return element;
}

// Adds the content, then the accessory, then the row of tabs to the core layer. The row is cached
// in tabBar; the content is rendered on each call.
void HtmlRenderer::renderTabs(const Node& node, const Context& context, Layer& core) {
    auto const& data = node.dataAs<TabViewData>();
    std::uint64_t const identity = node.identity();
    // A page that hides the bar takes the whole window, the sidebar's band included.
    core.addClass(CssClass::tabView);
    if (data.barHidden)
        core.addClass(CssClass::tabBarHidden);
    // tabBar repeats this formula and the content's offset 3001. Panel and tab refer to each other
    // by these ids, so both places must change together.
    auto const tabIdentity = [identity](size_t i) {
        return mixIdentity(identity, identityStep::layer + 3500 + i);
    };
    std::uint64_t const contentIdentity = mixIdentity(identity, identityStep::layer + 3001);
    Layer content;
    content.addClass(CssClass::tabContent);
    // The selected tab's content is its panel, named by the tab.
    if (!data.barHidden && data.selected < data.tabs.size())
        content.attrs =
            " role=\"tabpanel\" aria-labelledby=\"" + elementId(tabIdentity(data.selected)) + "\"";
    renderChildren(node, context, content.children);
    core.children.push_back(content.finish(contentIdentity));
    // The last accessory set on the node wins, and it is drawn even when the bar is hidden.
    if (auto const* accessory = node.findLast<TabBottomAccessory>()) {
        Layer holder;
        holder.addClass(CssClass::tabAccessory);
        renderNode(*accessory->content, context, holder.children);
        core.children.push_back(holder.finish(mixIdentity(identity, identityStep::layer + 3003)));
    }
    if (!data.barHidden)
        core.children.push_back(tabBar(node));
}

// The row of tabs, drawn again only when a tab or the selection changed.
ElementRef HtmlRenderer::tabBar(const Node& node) {
    // Takes no context, so the key needs nothing beyond the tabs and the selection.
    auto const& data = node.dataAs<TabViewData>();
    std::uint64_t const identity = node.identity();
    auto const tabIdentity = [identity](size_t i) {
        return mixIdentity(identity, identityStep::layer + 3500 + i);
    };
    std::uint64_t const contentIdentity = mixIdentity(identity, identityStep::layer + 3001);
    std::uint64_t const barIdentity = mixIdentity(identity, identityStep::layer + 3002);
    ContentHasher h;
    h.add(static_cast<std::uint64_t>(data.selected));
    h.add(static_cast<std::uint64_t>(data.tabs.size()));
    for (auto const& tab : data.tabs) {
        h.add(std::string_view(tab.icon));
        h.add(std::string_view(tab.title));
    }
    std::uint64_t const key = h.value();
    if (m_cache) {
        if (auto const* hit = m_cache->find(barIdentity); hit && hit->key == key)
            return hit->element;
    }
    Layer bar;
    bar.tag = "nav";
    bar.addClass(CssClass::tabBar);
    bar.attrs = " role=\"tablist\"";
    for (size_t i = 0; i < data.tabs.size(); ++i) {
        auto const& tab = data.tabs[i];
        Layer button;
        button.tag = "button";
        button.addClass(CssClass::tab);
        if (i == data.selected)
            button.addClass(CssClass::selected);
        // The leading std::string is needed: the next operand is a plain character pointer, and
        // two of those cannot be added.
        button.attrs = std::string(" type=\"button\" role=\"tab\" aria-selected=\"") +
                       (i == data.selected ? "true" : "false") + "\" data-t=\"" +
                       targetAttr(targetId(identity, i)) + "\"";
        // The one panel holds the selected tab's content, so the other tabs have no panel to point
        // to.
        if (i == data.selected)
            button.attrs += " aria-controls=\"" + elementId(contentIdentity) + "\"";
        // Icon and title take offsets in pairs: tab 0 has 3100 and 3101, tab 1 has 3102 and 3103.
        // They stay below the buttons' own range at 3500 for up to 200 tabs, the last using 3498
        // and 3499.
        button.children.push_back(
            iconElement(mixIdentity(identity, identityStep::layer + 3100 + 2 * i), tab.icon));
        Layer title;
        title.tag = "span";
        title.addClass(CssClass::tabTitle);
        appendEscapedHtml(title.inner, tab.title);
        button.children.push_back(
            title.finish(mixIdentity(identity, identityStep::layer + 3101 + 2 * i)));
        bar.children.push_back(button.finish(tabIdentity(i)));
    }
    ElementRef element = bar.finish(barIdentity);
    if (m_cache)
        m_cache->put({barIdentity, key, element});
    return element;
}

} // namespace qb::ui
