#include "ui/render/FrameBuilder.h"

#include "platform/MainQueue.h"
#include "ui/Audio.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/ShapeView.h"
#include "ui/View.h"
#include "ui/render/ContentHash.h"
#include "ui/render/FrameBuilderParts.h"
#include "ui/render/Identity.h"
#include "ui/render/Overloaded.h"

#include <type_traits>

namespace qb::ui {

using namespace modifier;
using namespace buildparts;

namespace {

std::uint64_t explicitStep(const std::string& id) {
    return identityStep::explicitId ^ hashText(id);
}

// A view is kept whole with the modifiers its body carries; one with modifiers of its own from
// outside (other than an id) is built every frame.
bool onlyIdentifiers(const Node& node) {
    for (auto const& m : node.modifiers()) {
        if (!std::holds_alternative<Identifier>(m))
            return false;
    }
    return true;
}

} // namespace

FrameBuilder::FrameBuilder(BuildMemory& memory, Services services)
    : m_memory(memory), m_services(std::move(services)) {
}

std::shared_ptr<StateBoxBase>& FrameBuilder::stateSlot(std::uint64_t key) {
    return useSlot(key, SlotStore::Lifetime::whileKept);
}

std::shared_ptr<StateBoxBase>& FrameBuilder::useSlot(std::uint64_t key,
                                                     SlotStore::Lifetime lifetime) {
    auto& slot = m_memory.slots.use(key, m_scope, lifetime);
    m_frame.log.slots.push_back({key, m_scope, lifetime, slot.get(), slot ? slot->version : 0});
    return slot;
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
    try {
        build(m_frame.root, rootIdentity, 0, inherited);
        buildPresentations();
        countHistory();
    } catch (...) {
        // The last frame stays on screen: give it back the subtrees this one took.
        for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it)
            *it->first = std::move(*it->second);
        throw;
    }
    // A slot created after its view asked for it starts at version 0; a change made while
    // building shows as a newer version next frame.
    for (auto& use : m_frame.log.slots) {
        if (!use.box)
            use.box = m_memory.slots.peek(use.key);
    }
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
        std::visit(
            Overloaded{
                [&](const EnvironmentValue& m) {
                    inherited.environment = inherited.environment.withRaw(m.key, m.value, m.equals);
                },
                [&](const Disabled& m) {
                    if (m.value && inherited.enabled) {
                        inherited.enabled = false;
                        inherited.environment = inherited.environment.with<IsEnabledKey>(false);
                    }
                },
                [&](const PreferredColorScheme& m) {
                    inherited.environment = inherited.environment.with<ColorSchemeKey>(m.scheme);
                },
                [](const auto&) {},
            },
            mods[k]);
    }
}

FrameBuilder::Recording FrameBuilder::expandComponents(Node& node, std::uint64_t& identity,
                                                       Inherited& inherited) {
    Recording recording;
    while (node.kind() == NodeKind::component) {
        auto component = node.dataAs<ComponentData>().component;
        if (!recording.active && component->hasInputs() && onlyIdentifiers(node)) {
            std::uint64_t const key =
                mixIdentity(identity, reinterpret_cast<std::uintptr_t>(component->type()));
            if (keepPrevious(node, key, *component, inherited)) {
                recording.kept = true;
                return recording;
            }
            recording.active = true;
            recording.key = key;
            recording.component = component;
            recording.environment = inherited.environment;
            recording.layer = inherited.layer;
            recording.submit = inherited.submit;
            recording.begin = marks();
            recording.unkeepable = m_unkeepable;
        }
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
    return recording;
}

BuildLog::Marks FrameBuilder::marks() const {
    auto const& log = m_frame.log;
    BuildLog::Marks m;
    m.slots = log.slots.size();
    m.targets = log.targets.size();
    m.lifecycle = log.lifecycle.size();
    m.transitions = log.transitions.size();
    m.views = log.views.size();
    m.shortcuts = m_frame.shortcuts.size();
    m.keyHandlers = m_frame.keyHandlers.size();
    m.keepAlive = m_frame.keepAlive.size();
    return m;
}

bool FrameBuilder::keepPrevious(Node& node, std::uint64_t key, const ComponentBase& component,
                                const Inherited& inherited) {
    if (!m_services.previous)
        return false;
    auto& last = m_services.previous->log;
    auto const found = last.viewIndex.find(key);
    if (found == last.viewIndex.end())
        return false;
    auto& kept = last.views[found->second];
    if (!kept.node || kept.layer != inherited.layer ||
        (kept.submit == nullptr) != (inherited.submit == nullptr) ||
        !component.sameInputs(*kept.component) || !kept.environment.sameAs(inherited.environment))
        return false;
    for (size_t i = kept.begin.slots; i < kept.end.slots; ++i) {
        auto const& use = last.slots[i];
        auto const* box = m_memory.slots.peek(use.key);
        if (box != use.box || (box && box->version != use.version))
            return false;
    }
    Node* const old = std::exchange(kept.node, nullptr);
    node = std::move(*old);
    m_kept.emplace_back(old, &node);
    replay(kept, old, node, inherited);
    return true;
}

void FrameBuilder::replay(const BuildLog::KeptView& kept, const Node* old, Node& node,
                          const Inherited& inherited) {
    auto const& previous = *m_services.previous;
    auto const& last = previous.log;
    auto& log = m_frame.log;
    BuildLog::Marks const at = marks();
    for (size_t i = kept.begin.slots; i < kept.end.slots; ++i) {
        auto const& use = last.slots[i];
        m_memory.slots.use(use.key, use.scope, use.lifetime);
        log.slots.push_back(use);
    }
    for (size_t i = kept.begin.targets; i < kept.end.targets; ++i) {
        auto const id = last.targets[i];
        auto const it = previous.targets.find(id);
        if (it == previous.targets.end())
            continue;
        Target target = it->second;
        if (target.node == old)
            target.node = &node;
        if (kept.submit && target.submit == kept.submit)
            target.submit = inherited.submit;
        m_frame.targets[id] = target;
        log.targets.push_back(id);
    }
    for (size_t i = kept.begin.lifecycle; i < kept.end.lifecycle; ++i) {
        auto const id = last.lifecycle[i];
        log.lifecycle.push_back(id);
        if (m_appearNodes.contains(id))
            continue;
        // Seen last frame, so it neither appears nor disappears now.
        m_appearNodes[id] = &node;
        auto const hooks = m_memory.disappear.find(id);
        auto& closures = m_disappear[id];
        if (hooks != m_memory.disappear.end())
            closures = hooks->second;
    }
    for (size_t i = kept.begin.transitions; i < kept.end.transitions; ++i) {
        auto const id = last.transitions[i];
        log.transitions.push_back(id);
        // Still on screen: it neither enters nor leaves.
        auto const record = m_memory.transitions.find(id);
        if (record != m_memory.transitions.end())
            m_transitions[id] = record->second;
    }
    for (size_t i = kept.begin.shortcuts; i < kept.end.shortcuts; ++i)
        m_frame.shortcuts.push_back(previous.shortcuts[i]);
    for (size_t i = kept.begin.keyHandlers; i < kept.end.keyHandlers; ++i)
        m_frame.keyHandlers.push_back(previous.keyHandlers[i]);
    for (size_t i = kept.begin.keepAlive; i < kept.end.keepAlive; ++i)
        m_frame.keepAlive.push_back(previous.keepAlive[i]);
    auto const shift = [&](BuildLog::Marks m) {
        m.slots = m.slots - kept.begin.slots + at.slots;
        m.targets = m.targets - kept.begin.targets + at.targets;
        m.lifecycle = m.lifecycle - kept.begin.lifecycle + at.lifecycle;
        m.transitions = m.transitions - kept.begin.transitions + at.transitions;
        m.views = m.views - kept.begin.views + at.views;
        m.shortcuts = m.shortcuts - kept.begin.shortcuts + at.shortcuts;
        m.keyHandlers = m.keyHandlers - kept.begin.keyHandlers + at.keyHandlers;
        m.keepAlive = m.keepAlive - kept.begin.keepAlive + at.keepAlive;
        return m;
    };
    // The views with inputs inside stay keepable on their own in the next frame.
    for (size_t i = kept.begin.views; i < kept.end.views; ++i) {
        BuildLog::KeptView inner = last.views[i];
        if (!inner.node)
            continue;
        inner.begin = shift(inner.begin);
        inner.end = shift(inner.end);
        if (inner.node == old)
            inner.node = &node;
        if (kept.submit && inner.submit == kept.submit)
            inner.submit = inherited.submit;
        log.viewIndex[inner.key] = log.views.size();
        log.views.push_back(std::move(inner));
    }
    BuildLog::KeptView again = kept;
    again.node = &node;
    again.submit = inherited.submit;
    again.begin = at;
    again.end = marks();
    log.viewIndex[again.key] = log.views.size();
    log.views.push_back(std::move(again));
}

void FrameBuilder::finishRecording(const Recording& recording, Node& node) {
    if (!recording.active || recording.unkeepable != m_unkeepable)
        return;
    auto& log = m_frame.log;
    BuildLog::KeptView view;
    view.key = recording.key;
    view.component = recording.component;
    view.environment = recording.environment;
    view.layer = recording.layer;
    view.submit = recording.submit;
    view.node = &node;
    view.begin = recording.begin;
    view.end = marks();
    log.viewIndex[view.key] = log.views.size();
    log.views.push_back(std::move(view));
}

void FrameBuilder::build(Node& node, std::uint64_t parent, std::uint64_t step,
                         const Inherited& inherited) {
    Inherited here = inherited;
    std::uint64_t identity = mixIdentity(parent, step);
    if (auto const* id = node.findLast<Identifier>())
        identity = mixIdentity(parent, explicitStep(id->id));
    applyEnvironment(node, 0, node.modifiers().size(), here);
    Recording const recording = expandComponents(node, identity, here);
    if (recording.kept)
        return;
    node.setIdentity(identity);
    std::uint64_t const parentAnimation = here.animation;
    const std::string* const parentTiming = here.animationTiming;
    scanModifiers(node, identity, here);

    if (auto const* t = node.findLast<TransitionSet>()) {
        m_frame.log.transitions.push_back(identity);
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
            // Entering: the views around it are built until it has settled.
            noteUnkeepable();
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
    finishRecording(recording, node);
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
    m_frame.log.targets.push_back(id);
}

void FrameBuilder::noteLifecycle(const Node& node, std::uint64_t identity) {
    m_frame.log.lifecycle.push_back(identity);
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
    case NodeKind::audio:
        addTarget(targetId(identity), TargetKind::media, node, &node.dataAs<AudioData>(),
                  inherited);
        return;
    case NodeKind::tabView:
        noteUnkeepable();
        buildTabView(node, identity, inherited);
        return;
    case NodeKind::navigationStack:
        noteUnkeepable();
        buildNavigationStack(node, identity, inherited);
        return;
    case NodeKind::geometry: {
        auto& slot =
            useSlot(mixIdentity(identity, identityStep::geometry), SlotStore::Lifetime::whileBuilt);
        Size const size = boxIn<Size>(slot, Size{}).value;
        addTarget(targetId(identity), TargetKind::geometry, node, nullptr, inherited);
        Node content = node.dataAs<GeometryData>().build(size);
        node.children().clear();
        node.children().push_back(std::move(content));
        buildChildren();
        return;
    }
    case NodeKind::canvas: {
        auto& slot =
            useSlot(mixIdentity(identity, identityStep::geometry), SlotStore::Lifetime::whileBuilt);
        Size const size = boxIn<Size>(slot, Size{}).value;
        addTarget(targetId(identity), TargetKind::geometry, node, nullptr, inherited);
        auto data = makeFrameShared<CanvasData>(node.dataAs<CanvasData>());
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
const std::shared_ptr<MediaStore>& ViewContext::media() const {
    return m_builder.media();
}

} // namespace qb::ui
