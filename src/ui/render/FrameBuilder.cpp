#include "ui/render/FrameBuilder.h"

#include "platform/MainQueue.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/ShapeView.h"
#include "ui/View.h"
#include "ui/render/ContentHash.h"
#include "ui/render/Identity.h"
#include "ui/render/Overloaded.h"

#include <type_traits>

namespace qb::ui {

using namespace modifier;
using Clock = std::chrono::steady_clock;

namespace {

// A repeating timer that stops when its slot is dropped.
struct TimerSlot {
    TimerHandle handle;
    double interval = 0;
    std::shared_ptr<std::function<void()>> action;
    ~TimerSlot() { handle.cancel(); }
};

struct AnimationSlot {
    std::shared_ptr<const WatchedValue> value;
    Clock::time_point until{};
    std::string timing;
};

template <typename T>
StateBox<T>& boxIn(std::shared_ptr<StateBoxBase>& slot, T initial) {
    if (!slot || slot->type != &stateTypeTag<T>)
        slot = std::make_shared<StateBox<T>>(std::move(initial), nullptr);
    return static_cast<StateBox<T>&>(*slot);
}

Clock::duration seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

std::uint64_t explicitStep(const std::string& id) {
    return identityStep::explicitId ^ hashText(id);
}

// A node handed to a modifier is built in place; copy it first if another node shares it.
Node& ownedView(std::shared_ptr<const Node>& view) {
    if (view.use_count() > 1)
        view = std::make_shared<Node>(*view);
    return const_cast<Node&>(*view);
}

} // namespace

FrameBuilder::FrameBuilder(BuildMemory& memory, Services services)
    : m_memory(memory), m_services(std::move(services)) {
}

std::shared_ptr<StateBoxBase>& FrameBuilder::stateSlot(std::uint64_t key) {
    return m_memory.slots.use(key, m_scope, SlotStore::Lifetime::whileKept);
}

void FrameBuilder::noteSettle(Clock::time_point at) {
    if (!m_settle || at < *m_settle)
        m_settle = at;
}

std::unique_ptr<ui::Frame> FrameBuilder::build(Node root, const Environment& environment) {
    m_memory.slots.beginFrame();
    bool const reduce = environment.get<ReduceMotionKey>();
    double transactionSeconds = 0;
    if (m_services.transaction && (!reduce || m_services.transaction->runsWithReduceMotion())) {
        m_transactionTiming = m_services.transaction->cssTiming();
        transactionSeconds =
            m_services.transaction->duration() + m_services.transaction->delaySeconds();
        noteSettle(m_services.now + seconds(transactionSeconds));
    }
    m_frame.transactionTiming = m_transactionTiming;
    m_frame.reduceMotion = reduce;

    Inherited inherited;
    inherited.environment = environment;
    inherited.enabled = environment.get<IsEnabledKey>();
    inherited.animationTiming = m_transactionTiming.empty() ? nullptr : &m_transactionTiming;

    m_frame.root = std::move(root);
    build(m_frame.root, rootIdentity, 0, inherited);
    buildPresentations();
    m_memory.slots.endFrame();
    finishLifecycle();

    for (auto const& [id, record] : m_memory.transitions) {
        if (m_transitions.contains(id))
            continue;
        std::string timing;
        if (record.animation) {
            auto it = m_frame.animations.find(record.animation);
            if (it != m_frame.animations.end())
                timing = it->second;
        }
        if (timing.empty())
            timing = m_transactionTiming;
        if (!timing.empty())
            m_frame.exits.push_back({id, record.transition, timing, 0});
    }
    m_memory.transitions = std::move(m_transitions);
    return std::move(m_owned);
}

void FrameBuilder::applyEnvironment(const Node& node, size_t from, size_t to,
                                    Inherited& inherited) const {
    auto const& mods = node.modifiers();
    // Outer modifiers first, so the innermost setting of a key wins.
    for (size_t k = to; k-- > from;) {
        std::visit(Overloaded{
                       [&](const EnvironmentValue& m) {
                           inherited.environment = inherited.environment.withRaw(m.key, m.value);
                       },
                       [&](const Disabled& m) {
                           if (m.value && inherited.enabled) {
                               inherited.enabled = false;
                               inherited.environment =
                                   inherited.environment.with<IsEnabledKey>(false);
                           }
                       },
                       [&](const PreferredColorScheme& m) {
                           inherited.environment =
                               inherited.environment.with<ColorSchemeKey>(m.scheme);
                       },
                       [](const auto&) {},
                   },
                   mods[k]);
    }
}

void FrameBuilder::expandComponents(Node& node, std::uint64_t& identity, Inherited& inherited) {
    while (node.kind() == NodeKind::component) {
        auto component = node.dataAs<ComponentData>().component;
        m_frame.keepAlive.push_back(component);
        ViewContext context(*this, identity, component->type(), inherited.environment);
        Node body = component->build(context);
        size_t const bodyModifiers = body.modifiers().size();
        for (auto& m : node.modifiers())
            body.modifiers().push_back(std::move(m));
        node = std::move(body);
        for (size_t k = bodyModifiers; k-- > 0;) {
            if (auto const* id = std::get_if<Identifier>(&node.modifiers()[k])) {
                identity = mixIdentity(identity, explicitStep(id->id));
                break;
            }
        }
        applyEnvironment(node, 0, bodyModifiers, inherited);
    }
}

void FrameBuilder::build(Node& node, std::uint64_t parent, std::uint64_t step,
                         const Inherited& inherited) {
    Inherited here = inherited;
    std::uint64_t identity = mixIdentity(parent, step);
    if (auto const* id = node.findLast<Identifier>())
        identity = mixIdentity(parent, explicitStep(id->id));
    applyEnvironment(node, 0, node.modifiers().size(), here);
    expandComponents(node, identity, here);
    node.setIdentity(identity);
    std::uint64_t const parentAnimation = here.animation;
    const std::string* const parentTiming = here.animationTiming;
    scanModifiers(node, identity, here);

    if (auto const* t = node.findLast<TransitionSet>()) {
        BuildMemory::TransitionRecord record;
        record.transition = t->transition;
        record.animation = parentAnimation;
        auto previous = m_memory.transitions.find(identity);
        if (previous == m_memory.transitions.end()) {
            if (parentTiming) {
                double duration = 0.35;
                auto it = m_animationSeconds.find(parentAnimation);
                if (it != m_animationSeconds.end())
                    duration = it->second;
                else if (m_services.transaction)
                    duration =
                        m_services.transaction->duration() + m_services.transaction->delaySeconds();
                record.enterUntil = m_services.now + seconds(duration);
                record.enterTiming = *parentTiming;
            }
        } else {
            record.enterUntil = previous->second.enterUntil;
            record.enterTiming = previous->second.enterTiming;
        }
        if (!record.enterTiming.empty() && record.enterUntil > m_services.now) {
            m_frame.entrances[identity] = {record.transition, record.enterTiming};
            noteSettle(record.enterUntil);
        }
        m_transitions[identity] = std::move(record);
    }

    buildKind(node, identity, here);

    // Everything the page shows of this subtree, so an unchanged one is not rendered again.
    ContentHasher h;
    addOwnContent(h, node);
    for (auto const& child : node.children()) {
        h.add(child.identity());
        h.add(child.contentHash());
    }
    auto const& mods = node.modifiers();
    for (size_t k = 0; k < mods.size(); ++k) {
        if (!std::holds_alternative<AnimationSet>(mods[k]))
            continue;
        auto it = m_frame.animations.find(mixIdentity(identity, identityStep::watch + k));
        h.add(it == m_frame.animations.end() ? std::string_view() : std::string_view(it->second));
    }
    if (auto it = m_frame.entrances.find(identity); it != m_frame.entrances.end()) {
        h.add(it->second.transition);
        h.add(std::string_view(it->second.timing));
    }
    if (node.kind() == NodeKind::textField)
        h.add(here.submit != nullptr);
    node.setContentHash(h.value());
}

void FrameBuilder::addTarget(std::uint64_t id, TargetKind kind, const Node& node,
                             const void* handler, const Inherited& inherited) {
    Target t;
    t.kind = kind;
    t.node = &node;
    t.handler = handler;
    t.submit = inherited.submit;
    t.enabled = inherited.enabled;
    t.layer = inherited.layer;
    m_frame.targets[id] = t;
}

void FrameBuilder::noteLifecycle(const Node& node, std::uint64_t identity) {
    if (m_appearNodes.contains(identity))
        return;
    m_appearNodes[identity] = &node;
    m_appeared.push_back(identity);
    auto& closures = m_disappear[identity];
    for (auto const& m : node.modifiers()) {
        if (auto const* d = std::get_if<OnDisappear>(&m))
            closures.push_back(d->action);
    }
}

void FrameBuilder::scanModifiers(Node& node, std::uint64_t identity, Inherited& inherited) {
    auto& mods = node.modifiers();
    bool const reduce = inherited.environment.get<ReduceMotionKey>();
    for (size_t k = 0; k < mods.size(); ++k) {
        std::uint64_t const tid = targetId(identity, k);
        std::visit(
            Overloaded{
                [&](OnTap& m) { addTarget(tid, TargetKind::tap, node, &m, inherited); },
                [&](OnDrag& m) { addTarget(tid, TargetKind::drag, node, &m, inherited); },
                [&](KeyboardShortcut& m) {
                    std::uint64_t target = node.kind() == NodeKind::button ? targetId(identity) : 0;
                    for (size_t j = 0; !target && j < mods.size(); ++j) {
                        if (std::holds_alternative<OnTap>(mods[j]))
                            target = targetId(identity, j);
                    }
                    if (target)
                        m_frame.shortcuts.push_back({m.key, m.modifiers, target, inherited.layer});
                },
                [&](OnKeyPress& m) {
                    m_frame.keyHandlers.push_back({m.key, &m, inherited.layer});
                },
                [&](OnSubmit& m) { inherited.submit = &m; },
                [&](OnAppear&) { noteLifecycle(node, identity); },
                [&](OnDisappear&) { noteLifecycle(node, identity); },
                [&](OnChange& m) {
                    auto& slot = m_memory.slots.use(mixIdentity(identity, identityStep::watch + k),
                                                    m_scope, SlotStore::Lifetime::whileBuilt);
                    bool const fresh = !slot;
                    auto& box = boxIn<std::shared_ptr<const WatchedValue>>(slot, m.value);
                    if (!fresh && box.value && m.value && !box.value->equals(*m.value)) {
                        m_changes.push_back([action = m.action, previous = box.value,
                                             current = m.value] { action(*previous, *current); });
                    }
                    box.value = m.value;
                },
                [&](OnTimer& m) {
                    auto& slot = m_memory.slots.use(mixIdentity(identity, identityStep::watch + k),
                                                    m_scope, SlotStore::Lifetime::whileBuilt);
                    auto& box = boxIn<std::shared_ptr<TimerSlot>>(slot, nullptr);
                    if (box.value && box.value->interval == m.interval) {
                        *box.value->action = m.action;
                        return;
                    }
                    auto timer = std::make_shared<TimerSlot>();
                    timer->interval = m.interval;
                    timer->action = std::make_shared<std::function<void()>>(m.action);
                    std::weak_ptr<std::function<void()>> action = timer->action;
                    double const interval = m.interval > 0.001 ? m.interval : 0.001;
                    timer->handle =
                        m_services.queue->scheduleRepeating(seconds(interval), [action] {
                            if (auto a = action.lock(); a && *a)
                                (*a)();
                        });
                    box.value = std::move(timer);
                },
                [&](AnimationSet& m) {
                    std::uint64_t const key = mixIdentity(identity, identityStep::watch + k);
                    auto& slot = m_memory.slots.use(key, m_scope, SlotStore::Lifetime::whileBuilt);
                    bool const fresh = !slot;
                    auto& box = boxIn<AnimationSlot>(slot, AnimationSlot{});
                    bool const changed =
                        !fresh && box.value.value && m.value && !box.value.value->equals(*m.value);
                    box.value.value = m.value;
                    bool const allowed =
                        m.animation && (!reduce || m.animation->runsWithReduceMotion());
                    if (changed && allowed) {
                        double const s = m.animation->duration() + m.animation->delaySeconds();
                        box.value.until = m_services.now + seconds(s);
                        box.value.timing = m.animation->cssTiming();
                        m_animationSeconds[key] = s;
                    }
                    if (changed && !allowed)
                        box.value.until = {};
                    // This animation governs the views inside it whether or not it runs now:
                    // a view that leaves later leaves with it.
                    inherited.animation = key;
                    if (!box.value.timing.empty() && box.value.until > m_services.now) {
                        auto& timing = m_frame.animations[key] = box.value.timing;
                        inherited.animationTiming = &timing;
                        if (!m_animationSeconds.contains(key))
                            m_animationSeconds[key] =
                                std::chrono::duration<double>(box.value.until - m_services.now)
                                    .count();
                        noteSettle(box.value.until);
                    }
                },
                [&](Sheet& sheet) {
                    auto const& m = *sheet.spec;
                    if (!m.isPresented || !m.isPresented())
                        return;
                    PendingPresentation p;
                    p.presentation.kind = Presentation::Kind::sheet;
                    p.presentation.identity = mixIdentity(
                        mixIdentity(identity, identityStep::presentation + k), hashText(m.key));
                    p.presentation.options = m.options;
                    p.presentation.dismiss = m.dismiss;
                    p.presentation.onDismiss = m.onDismiss;
                    p.content = m.content;
                    p.inherited = inherited;
                    p.scope = m_scope;
                    m_pending.push_back(std::move(p));
                },
                [&](Alert& alert) {
                    auto const& m = *alert.spec;
                    if (!m.isPresented || !m.isPresented())
                        return;
                    PendingPresentation p;
                    p.presentation.kind = m.confirmationDialog ? Presentation::Kind::confirmation
                                                               : Presentation::Kind::alert;
                    p.presentation.identity = mixIdentity(identity, identityStep::presentation + k);
                    p.presentation.dismiss = m.dismiss;
                    p.presentation.title = m.title;
                    p.presentation.message = m.message;
                    p.presentation.buttons = m.buttons;
                    p.inherited = inherited;
                    p.scope = m_scope;
                    m_pending.push_back(std::move(p));
                },
                [&](Background& m) {
                    build(ownedView(m.view), identity, identityStep::modifierView + k, inherited);
                },
                [&](Overlay& m) {
                    build(ownedView(m.view), identity, identityStep::modifierView + k, inherited);
                },
                [&](SafeAreaBar& m) {
                    build(ownedView(m.content), identity, identityStep::modifierView + k,
                          inherited);
                },
                [&](TabBottomAccessory& m) {
                    build(ownedView(m.content), identity, identityStep::modifierView + k,
                          inherited);
                },
                [&](ToolbarItem& m) {
                    Node& item = ownedView(m.content);
                    build(item, identity, identityStep::modifierView + k, inherited);
                    if (m_chrome)
                        m_chrome->toolbar.emplace_back(m.placement, &item);
                },
                [&](TabBarHidden& m) {
                    if (m.value && m_tabBarHidden)
                        *m_tabBarHidden = true;
                },
                [](auto&) {},
            },
            mods[k]);
    }
    if (!m_chrome)
        return;
    // The outermost setting wins: walk from the outside in and keep the first of each.
    for (size_t k = mods.size(); k-- > 0;) {
        std::visit(Overloaded{
                       [&](const NavigationTitle& m) {
                           if (!m_chrome->title)
                               m_chrome->title = m.title;
                       },
                       [&](const NavigationSubtitle& m) {
                           if (!m_chrome->subtitle)
                               m_chrome->subtitle = m.subtitle;
                       },
                       [&](const NavigationTitleInline& m) {
                           if (!m_chrome->inlineTitle)
                               m_chrome->inlineTitle = m.value;
                       },
                       [&](const BackButtonHidden& m) {
                           if (!m_chrome->backHidden)
                               m_chrome->backHidden = m.value;
                       },
                       [](const auto&) {},
                   },
                   mods[k]);
    }
}

void FrameBuilder::buildKind(Node& node, std::uint64_t identity, const Inherited& inherited) {
    auto buildChildren = [&] {
        auto& children = node.children();
        for (size_t i = 0; i < children.size(); ++i)
            build(children[i], identity, i, inherited);
    };
    switch (node.kind()) {
    case NodeKind::button:
        addTarget(targetId(identity), TargetKind::button, node, &node.dataAs<ButtonData>(),
                  inherited);
        buildChildren();
        return;
    case NodeKind::textField:
        addTarget(targetId(identity), TargetKind::textField, node, &node.dataAs<TextFieldData>(),
                  inherited);
        return;
    case NodeKind::toggle:
        addTarget(targetId(identity), TargetKind::toggle, node, &node.dataAs<ToggleData>(),
                  inherited);
        buildChildren();
        return;
    case NodeKind::slider:
        addTarget(targetId(identity), TargetKind::slider, node, &node.dataAs<SliderData>(),
                  inherited);
        return;
    case NodeKind::picker:
        addTarget(targetId(identity), TargetKind::picker, node, &node.dataAs<PickerData>(),
                  inherited);
        return;
    case NodeKind::pager:
        addTarget(targetId(identity), TargetKind::pager, node, &node.dataAs<PagerData>(),
                  inherited);
        buildChildren();
        return;
    case NodeKind::tabView:
        buildTabView(node, identity, inherited);
        return;
    case NodeKind::navigationStack:
        buildNavigationStack(node, identity, inherited);
        return;
    case NodeKind::geometry: {
        auto& slot = m_memory.slots.use(mixIdentity(identity, identityStep::geometry), m_scope,
                                        SlotStore::Lifetime::whileBuilt);
        Size const size = boxIn<Size>(slot, Size{}).value;
        addTarget(targetId(identity), TargetKind::geometry, node, nullptr, inherited);
        Node content = node.dataAs<GeometryData>().build(size);
        node.children().clear();
        node.children().push_back(std::move(content));
        buildChildren();
        return;
    }
    case NodeKind::canvas: {
        auto& slot = m_memory.slots.use(mixIdentity(identity, identityStep::geometry), m_scope,
                                        SlotStore::Lifetime::whileBuilt);
        Size const size = boxIn<Size>(slot, Size{}).value;
        addTarget(targetId(identity), TargetKind::geometry, node, nullptr, inherited);
        auto data = std::make_shared<CanvasData>(node.dataAs<CanvasData>());
        data->size = size;
        if (size.width > 0 && size.height > 0 && data->draw) {
            CanvasContext context(size, "c" + std::to_string(identity % 1000000007) + "_");
            data->draw(context);
            data->markup = context.markup();
        }
        node.setData(std::move(data));
        return;
    }
    case NodeKind::scrollReader: {
        Node content =
            node.dataAs<ScrollReaderData>().build(ScrollProxy(m_services.commands, identity));
        node.children().clear();
        node.children().push_back(std::move(content));
        buildChildren();
        return;
    }
    default:
        buildChildren();
        return;
    }
}

void FrameBuilder::buildTabView(Node& node, std::uint64_t identity, const Inherited& inherited) {
    auto data = std::make_shared<TabViewData>(node.dataAs<TabViewData>());
    auto& children = node.children();
    if (children.empty()) {
        node.setData(data);
        return;
    }
    std::string const value = data->selection.get();
    size_t selected = 0;
    for (size_t i = 0; i < data->tabs.size(); ++i) {
        if (data->tabs[i].value == value)
            selected = i;
    }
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
    m_memory.slots.scopeShown(m_scope, outerScope);
    build(children[0], identity, step, inherited);
    m_scope = outerScope;
    m_tabBarHidden = outerHidden;

    data->selected = selected;
    data->barHidden = hidden;
    node.setData(data);
    for (size_t i = 0; i < data->tabs.size(); ++i) {
        addTarget(targetId(identity, i), TargetKind::tab, node, data.get(), inherited);
        m_frame.targets[targetId(identity, i)].index = static_cast<int>(i);
    }
}

void FrameBuilder::buildNavigationStack(Node& node, std::uint64_t identity,
                                        const Inherited& inherited) {
    auto data = std::make_shared<NavigationStackData>(node.dataAs<NavigationStackData>());
    size_t const depth = data->depth;
    auto pageStep = [&](size_t level) {
        return level == 0 ? identityStep::page
                          : mixIdentity(identityStep::page + level, hashText(data->key(level)));
    };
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
    m_memory.slots.scopeShown(m_scope, outerScope);
    build(children[0], identity, step, inherited);
    m_scope = outerScope;
    m_chrome = outerChrome;

    data->title = chrome.title.value_or("");
    data->subtitle = chrome.subtitle.value_or("");
    data->inlineTitle = chrome.inlineTitle.value_or(false);
    data->backHidden = chrome.backHidden.value_or(false);
    data->toolbar = std::move(chrome.toolbar);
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
    addTarget(targetId(identity), TargetKind::back, node, data.get(), inherited);
    if (static_cast<std::uint64_t>(inherited.layer) >= m_navigationLayer) {
        m_navigationLayer = static_cast<std::uint64_t>(inherited.layer);
        m_frame.activeNavigation = targetId(identity);
        m_frame.navigationDepth = depth;
    }
}

void FrameBuilder::buildPresentations() {
    while (!m_pending.empty()) {
        PendingPresentation pending = std::move(m_pending.front());
        m_pending.pop_front();
        pending.presentation.layer = ++m_layers;
        m_frame.presentations.push_back(std::move(pending.presentation));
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
            m_chrome = nullptr;
            m_tabBarHidden = nullptr;
            m_scope = p.identity;
            m_memory.slots.scopeShown(m_scope, pending.scope);
            p.content = pending.content ? pending.content() : Node();
            build(p.content, p.identity, 0, inherited);
            m_scope = outerScope;
            m_chrome = outerChrome;
            m_tabBarHidden = outerHidden;
        }
        addTarget(targetId(p.identity), TargetKind::dismiss, p.content, &p, inherited);
        m_frame.targets[targetId(p.identity)].presentation = &p;
        for (size_t i = 0; i < p.buttons.size(); ++i) {
            addTarget(targetId(p.identity, i), TargetKind::alertButton, p.content, &p, inherited);
            auto& t = m_frame.targets[targetId(p.identity, i)];
            t.presentation = &p;
            t.index = static_cast<int>(i);
        }
    }
}

void FrameBuilder::finishLifecycle() {
    m_hooks = std::move(m_changes);
    for (auto const& [id, closures] : m_memory.disappear) {
        if (m_disappear.contains(id))
            continue;
        for (auto const& c : closures) {
            if (c)
                m_hooks.push_back(c);
        }
    }
    for (auto id : m_appeared) {
        if (m_memory.disappear.contains(id))
            continue;
        for (auto const& m : m_appearNodes[id]->modifiers()) {
            if (auto const* a = std::get_if<OnAppear>(&m); a && a->action)
                m_hooks.push_back(a->action);
        }
    }
    m_memory.disappear = std::move(m_disappear);
}

// ViewContext lives here: it is the builder's face towards views.
ViewContext::ViewContext(FrameBuilder& builder, std::uint64_t identity, const void* viewType,
                         Environment environment)
    : m_builder(builder), m_identity(identity), m_viewType(viewType),
      m_environment(std::move(environment)) {
}

std::shared_ptr<StateBoxBase>& ViewContext::nextSlot() {
    std::uint64_t const view =
        mixIdentity(m_identity, reinterpret_cast<std::uintptr_t>(m_viewType));
    return m_builder.stateSlot(mixIdentity(view, identityStep::slot + m_nextSlot++));
}

std::shared_ptr<UpdateLink> ViewContext::updateLink() const {
    return m_builder.link();
}
MainQueue& ViewContext::queue() const {
    return m_builder.queue();
}
PageActions ViewContext::page() const {
    return m_builder.page();
}

} // namespace qb::ui
