/*
 * Builds the containers that show one piece of content at a time: the selected tab, the top page
 * of a navigation stack, and the presentations queued during the build. Tabs and pages out of
 * sight are not built; their scopes are reported to the slot store as kept. While content builds,
 * the builder's scope, chrome and tab bar members point at the container's own values and are then
 * put back, so nested containers do not mix. Stacks record their depth per layer, and countHistory
 * sums these, so it must run after the stacks and presentations.
 */
#include "ui/Navigation.h"
#include "ui/PageLanguage.h"
#include "ui/ShapeView.h"
#include "ui/render/FrameBuilder.h"
#include "ui/render/FrameBuilderParts.h"
#include "ui/render/Identity.h"

#include <string>

namespace qb::ui {

using namespace modifier;
using namespace buildparts;

namespace {

// The title a page had when it was last shown, and the interface language it was in.
struct ShownTitle {
    std::string text;
    std::string language;
};

} // namespace

void FrameBuilder::buildTabView(Node& node, std::uint64_t identity, const Inherited& inherited) {
    auto data = makeFrameShared<TabViewData>(node.dataAs<TabViewData>());
    auto& children = node.children();
    if (children.empty()) {
        node.setData(data);
        return;
    }
    std::string const value = data->selection.get();
    size_t selected = 0;
    // With no match the first tab stays selected; with duplicates the last wins: values a, b, b
    // and selection b give index 2. The index also picks the child, so children must lie in the
    // order of the tabs.
    for (size_t i = 0; i < data->tabs.size(); ++i) {
        if (data->tabs[i].value == value)
            selected = i;
    }
    // A tab's scope comes from its value, not its position, so reordering tabs leaves their state
    // attached. The mix must match the one that sets m_scope below.
    for (size_t i = 0; i < data->tabs.size(); ++i) {
        if (i != selected)
            m_memory.slots.scopeKept(mixIdentity(identity, hashText(data->tabs[i].value)), m_scope);
    }
    Node content = std::move(children[selected]);
    children.clear();
    children.push_back(std::move(content));

    bool hidden = false;
    auto* const outerHidden = m_tabBarHidden;
    auto const outerScope = m_scope;
    m_tabBarHidden = &hidden;
    std::uint64_t const step = hashText(data->tabs[selected].value);
    m_scope = mixIdentity(identity, step);
    if (m_memory.slots.returning(m_scope))
        m_frame.returning.push_back(identity);
    m_memory.slots.scopeShown(m_scope, outerScope);
    children[0].setParent(&node);
    build(children[0], identity, step, inherited);
    m_scope = outerScope;
    m_tabBarHidden = outerHidden;

    // The bar's visibility is known only once the content is built, so the data is filled in here.
    // The tab targets hold a bare pointer to it and rely on the node keeping it alive.
    data->selected = selected;
    data->barHidden = hidden;
    node.setData(data);
    for (size_t i = 0; i < data->tabs.size(); ++i) {
        addTarget(targetId(identity, i), node, TabTarget{data.get(), i}, inherited);
    }
}

void FrameBuilder::buildNavigationStack(Node& node, std::uint64_t identity,
                                        const Inherited& inherited) {
    auto data = makeFrameShared<NavigationStackData>(node.dataAs<NavigationStackData>());
    size_t const depth = data->depth;
    // Mixing the level with the key tells apart two pages with the same key at different depths,
    // and gives a new identity to a page whose key is replaced at the same level.
    auto pageStep = [&](size_t level) {
        return level == 0 ? identityStep::page
                          : mixIdentity(identityStep::page + level, hashText(data->key(level)));
    };
    // At depth 2 this keeps levels 0 and 1, while level 2 is built below.
    for (size_t level = 0; level < depth; ++level)
        m_memory.slots.scopeKept(mixIdentity(identity, pageStep(level)), m_scope);

    auto& children = node.children();
    Node page = depth == 0 ? (children.empty() ? Node() : std::move(children[0]))
                           : data->destination(depth);
    children.clear();
    children.push_back(std::move(page));

    Chrome chrome;
    auto* const outerChrome = m_chrome;
    auto const outerScope = m_scope;
    m_chrome = &chrome;
    std::uint64_t const step = pageStep(depth);
    m_scope = mixIdentity(identity, step);
    if (m_memory.slots.returning(m_scope))
        m_frame.returning.push_back(identity);
    m_memory.slots.scopeShown(m_scope, outerScope);
    children[0].setParent(&node);
    build(children[0], identity, step, inherited);
    m_scope = outerScope;
    m_chrome = outerChrome;

    data->title = chrome.title.value_or("");
    // Each page keeps its title while it lies under the top, so the back button can name the
    // page it returns to, as the title it had when it was last shown.
    auto const titleKey = [&](size_t level) {
        // Not a view's slot (those mix in identityStep::slot), so no view's state meets it.
        return mixIdentity(mixIdentity(identity, pageStep(level)), identityStep::page);
    };
    // The slot is claimed only while this page is on top, so it is tied to the page's own scope,
    // which the loop above keeps once another page covers it. m_scope is already restored here,
    // hence the scope is mixed again.
    boxIn<ShownTitle>(m_memory.slots.use(titleKey(depth), mixIdentity(identity, step),
                                         SlotStore::Lifetime::whileKept),
                      ShownTitle())
        .value = ShownTitle{data->title, pageLanguage()};
    if (depth > 0) {
        // A title shown in another interface language than the page's now names nothing the
        // learner reads: the button falls back to the word for back.
        if (auto* below = m_memory.slots.peek(titleKey(depth - 1));
            below && below->type == &stateTypeTag<ShownTitle>) {
            auto const& shown = static_cast<StateBox<ShownTitle>*>(below)->value;
            if (shown.language == pageLanguage())
                data->backTitle = shown.text;
        }
    }
    data->subtitle = chrome.subtitle.value_or("");
    data->inlineTitle = chrome.inlineTitle.value_or(false);
    data->backHidden = chrome.backHidden.value_or(false);
    data->toolbar = std::move(chrome.toolbar);
    // The search runs from the last modifier and stops at the first shape background, even if its
    // fill is not a plain color: a red shape followed by a gradient one leaves the background
    // unset.
    for (auto it = children[0].modifiers().rbegin(); it != children[0].modifiers().rend(); ++it) {
        auto const* b = std::get_if<Background>(&*it);
        if (!b || b->view->kind() != NodeKind::shape)
            continue;
        auto const& fill = b->view->dataAs<ShapeData>().fill;
        if (fill && std::holds_alternative<Color>(*fill))
            data->background = std::get<Color>(*fill);
        break;
    }
    node.setData(data);
    addTarget(targetId(identity), node, data.get(), inherited);
    // A nested stack gets here before the one around it, so at equal layers the outer one
    // overwrites it, and a stack in a higher layer beats both. The depth per layer follows the
    // same order.
    if (static_cast<std::uint64_t>(inherited.layer) >= m_navigationLayer) {
        m_navigationLayer = static_cast<std::uint64_t>(inherited.layer);
        m_frame.activeNavigation = targetId(identity);
        m_frame.navigationDepth = depth;
    }
    m_layerDepths[inherited.layer] = depth;
}

// Each presentation counts one step plus the pages pushed in its layer: a stack 2 deep under a
// sheet whose stack is 1 deep gives 2 + (1 + 1) = 4. A layer without a stack adds no pages.
void FrameBuilder::countHistory() {
    auto const pagesOn = [this](int layer) {
        auto it = m_layerDepths.find(layer);
        return it == m_layerDepths.end() ? size_t{0} : it->second;
    };
    size_t steps = pagesOn(0);
    for (auto const& p : m_frame.presentations)
        steps += 1 + pagesOn(p.layer);
    m_frame.historyDepth = steps;
}

// Presentations queued while a sheet's content builds are handled by this same loop, each on a
// layer above those before it.
void FrameBuilder::buildPresentations() {
    while (!m_pending.empty()) {
        PendingPresentation pending = std::move(m_pending.front());
        m_pending.pop_front();
        pending.presentation.layer = ++m_layers;
        m_frame.presentations.push_back(std::move(pending.presentation));
        // The targets below keep the address of this entry, so it must stay in place as later
        // presentations are added.
        Presentation& p = m_frame.presentations.back();
        Inherited inherited = pending.inherited;
        inherited.layer = p.layer;
        inherited.submit = nullptr;
        if (p.kind == Presentation::Kind::sheet) {
            auto& slot = m_memory.slots.use(mixIdentity(p.identity, identityStep::slot), m_scope,
                                            SlotStore::Lifetime::whileBuilt);
            SheetDetent const initial =
                p.options.detents.empty() ? SheetDetent::large : p.options.detents.front();
            p.detent = boxIn<SheetDetent>(slot, initial).value;
            auto* const outerChrome = m_chrome;
            auto* const outerHidden = m_tabBarHidden;
            auto const outerScope = m_scope;
            // Without these, a title or a hidden tab bar declared in the sheet would land on
            // whatever container was being built around it.
            m_chrome = nullptr;
            m_tabBarHidden = nullptr;
            m_scope = p.identity;
            // The parent is the scope noted when the presentation was queued, since m_scope may
            // have moved on by now.
            m_memory.slots.scopeShown(m_scope, pending.scope);
            p.content = pending.content ? pending.content() : Node();
            p.content.setParent(nullptr);
            build(p.content, p.identity, 0, inherited);
            m_scope = outerScope;
            m_chrome = outerChrome;
            m_tabBarHidden = outerHidden;
        }
        addTarget(targetId(p.identity), p.content, PresentationTarget{&p}, inherited);
        for (size_t i = 0; i < p.buttons.size(); ++i)
            addTarget(targetId(p.identity, i), p.content, AlertButtonTarget{&p, i}, inherited);
    }
}

} // namespace qb::ui
