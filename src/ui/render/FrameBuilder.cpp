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

#include <algorithm>
#include <functional>
#include <iterator>
#include <type_traits>
#include <unordered_set>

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

std::shared_ptr<StateBox<std::uint64_t>> FrameBuilder::localCounter(std::uint64_t viewKey) {
    auto& slot = stateSlot(mixIdentity(viewKey, identityStep::localQueue));
    if (!slot || slot->type != &stateTypeTag<std::uint64_t>)
        slot = std::make_shared<StateBox<std::uint64_t>>(0, m_services.link);
    return std::static_pointer_cast<StateBox<std::uint64_t>>(slot);
}

MainQueue& FrameBuilder::localQueue(std::uint64_t viewKey) {
    m_memory.localQueueViews.insert(viewKey);
    auto counter = localCounter(viewKey);
    if (!m_services.localQueue)
        return *m_services.queue;
    return m_services.localQueue(mixIdentity(viewKey, identityStep::localQueue), counter);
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
        giveBackKept();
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

void FrameBuilder::giveBackKept() {
    for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it) {
        *it->first = std::move(*it->second);
        adoptChildren(*it->first);
    }
    m_kept.clear();
}

bool FrameBuilder::rebuild(ui::Frame& frame, std::vector<std::size_t> roots) {
    // Later views first: the log before a view does not move when the view's part changes.
    std::sort(roots.begin(), roots.end(), std::greater<>());
    frame.exits.clear();
    frame.transactionTiming.clear();
    // A view rebuilt alone holds no stack or tab view, so no page comes back in this frame.
    frame.returning.clear();
    m_kept.clear();
    bool rebuilt = true;
    for (std::size_t const position : roots) {
        if (!rebuildView(frame, position)) {
            rebuilt = false;
            break;
        }
    }
    // Positions moved: the next frame looks views up afresh.
    auto& log = frame.log;
    log.viewIndex.clear();
    for (std::size_t i = 0; i < log.views.size(); ++i) {
        if (log.views[i].keepable && log.views[i].node)
            log.viewIndex[log.views[i].key] = i;
    }
    m_hooks = std::move(m_changes);
    for (auto& hook : m_disappearing)
        m_hooks.push_back(std::move(hook));
    for (auto& hook : m_appearing)
        m_hooks.push_back(std::move(hook));
    return rebuilt;
}

bool FrameBuilder::rebuildView(ui::Frame& frame, std::size_t position) {
    auto& log = frame.log;
    if (position >= log.views.size())
        return false;
    // A copy: the log changes below.
    BuildLog::KeptView const view = log.views[position];
    if (!view.rebuildable || view.animating || !view.node || !view.component ||
        view.end.views != position || view.outsideModifiers > view.node->modifiers().size())
        return false;

    // What this view's build notes is collected in a frame of its own, then moved in.
    m_frame = ui::Frame();
    m_frame.reduceMotion = frame.reduceMotion;
    m_transitions.clear();
    m_animationSeconds.clear();
    m_appeared.clear();
    m_appearNodes.clear();
    m_disappear.clear();
    m_scope = view.scope;
    m_chrome = nullptr;
    m_tabBarHidden = nullptr;
    std::uint64_t const unrebuildable = m_unrebuildable;

    // The view's node as its parent made it: the view, with the modifiers given from outside.
    Node built(NodeKind::component);
    built.setData(makeFrameShared<ComponentData>(view.component));
    auto const& placed = view.node->modifiers();
    for (size_t k = placed.size() - view.outsideModifiers; k < placed.size(); ++k)
        built.modifiers().push_back(placed[k]);
    Inherited here;
    here.environment = view.environment;
    here.layer = view.layer;
    here.enabled = view.enabled;
    here.submit = static_cast<const OnSubmit*>(view.submit);
    here.animation = view.animation;
    try {
        buildExpanding(built, view.identity, here);
    } catch (...) {
        giveBackKept();
        throw;
    }
    if (m_unrebuildable != unrebuildable || !m_pending.empty()) {
        // Its effects now reach past it: the whole frame is built instead.
        giveBackKept();
        m_pending.clear();
        return false;
    }
    commitRebuild(frame, view, position, built);
    m_kept.clear();
    return true;
}

void FrameBuilder::commitRebuild(ui::Frame& frame, const BuildLog::KeptView& view,
                                 std::size_t position, Node& built) {
    auto& log = frame.log;
    auto& part = m_frame.log;
    BuildLog::Marks const b = view.begin;
    BuildLog::Marks const e = view.end;
    for (auto& use : part.slots) {
        if (!use.box)
            use.box = m_memory.slots.peek(use.key);
    }
    // Appearing views, found while their nodes are where the build left them.
    for (auto const id : m_appeared) {
        if (m_memory.disappear.contains(id))
            continue;
        for (auto const& m : m_appearNodes[id]->modifiers()) {
            if (auto const* a = std::get_if<OnAppear>(&m); a && a->action)
                m_appearing.push_back(a->action);
        }
    }

    // The subtree takes the old one's place; what pointed at the built node points there.
    Node& place = *view.node;
    Node* const builtAt = &built;
    place = std::move(built);
    adoptChildren(place);
    for (auto& [id, target] : m_frame.targets) {
        if (target.node == builtAt)
            target.node = &place;
    }
    for (auto& inner : part.views) {
        if (inner.node == builtAt)
            inner.node = &place;
    }

    // Event targets, running animations and entering transitions.
    for (size_t i = b.targets; i < e.targets; ++i)
        frame.targets.erase(log.targets[i]);
    for (auto& [id, target] : m_frame.targets)
        frame.targets[id] = target;
    for (size_t i = b.animations; i < e.animations; ++i)
        frame.animations.erase(log.animations[i]);
    for (auto& [key, timing] : m_frame.animations)
        frame.animations[key] = timing;
    for (size_t i = b.transitions; i < e.transitions; ++i)
        frame.entrances.erase(log.transitions[i]);
    for (auto& [id, entrance] : m_frame.entrances)
        frame.entrances[id] = entrance;

    // Views that left leave with their transitions; the others keep their records.
    for (size_t i = b.transitions; i < e.transitions; ++i) {
        std::uint64_t const id = log.transitions[i];
        if (m_transitions.contains(id))
            continue;
        auto const record = m_memory.transitions.find(id);
        if (record == m_memory.transitions.end())
            continue;
        if (record->second.animation) {
            auto const timing = frame.animations.find(record->second.animation);
            if (timing != frame.animations.end() && !timing->second.empty())
                frame.exits.push_back({id, record->second.transition, timing->second, 0});
        }
        m_memory.transitions.erase(record);
    }
    for (auto& [id, record] : m_transitions)
        m_memory.transitions[id] = record;

    // Lifecycle: what left disappears; what is still here keeps its latest hooks.
    for (size_t i = b.lifecycle; i < e.lifecycle; ++i) {
        std::uint64_t const id = log.lifecycle[i];
        if (m_disappear.contains(id))
            continue;
        auto const hooks = m_memory.disappear.find(id);
        if (hooks == m_memory.disappear.end())
            continue;
        for (auto const& c : hooks->second) {
            if (c)
                m_disappearing.push_back(c);
        }
        m_memory.disappear.erase(hooks);
    }
    for (auto& [id, closures] : m_disappear)
        m_memory.disappear[id] = std::move(closures);

    // Slots the view no longer uses are dropped; their boxes go once the log is consistent.
    std::unordered_set<std::uint64_t> used;
    used.reserve(part.slots.size());
    for (auto const& use : part.slots)
        used.insert(use.key);
    std::vector<std::shared_ptr<StateBoxBase>> dropped;
    for (size_t i = b.slots; i < e.slots; ++i) {
        if (!used.contains(log.slots[i].key))
            dropped.push_back(m_memory.slots.drop(log.slots[i].key));
    }

    // The view's part of the log is replaced; the parts after it move.
    auto const delta = [&](std::size_t from, std::size_t to, std::size_t now) {
        return static_cast<std::ptrdiff_t>(now) - static_cast<std::ptrdiff_t>(to - from);
    };
    BuildLog::Marks const fresh = marks();
    std::ptrdiff_t const dSlots = delta(b.slots, e.slots, fresh.slots);
    std::ptrdiff_t const dTargets = delta(b.targets, e.targets, fresh.targets);
    std::ptrdiff_t const dLifecycle = delta(b.lifecycle, e.lifecycle, fresh.lifecycle);
    std::ptrdiff_t const dTransitions = delta(b.transitions, e.transitions, fresh.transitions);
    std::ptrdiff_t const dAnimations = delta(b.animations, e.animations, fresh.animations);
    std::ptrdiff_t const dViews = static_cast<std::ptrdiff_t>(part.views.size()) -
                                  static_cast<std::ptrdiff_t>(position + 1 - b.views);
    std::ptrdiff_t const dShortcuts = delta(b.shortcuts, e.shortcuts, fresh.shortcuts);
    std::ptrdiff_t const dKeyHandlers = delta(b.keyHandlers, e.keyHandlers, fresh.keyHandlers);
    std::ptrdiff_t const dKeepAlive = delta(b.keepAlive, e.keepAlive, fresh.keepAlive);
    auto const shifted = [&](BuildLog::Marks m) {
        auto const move = [](std::size_t& at, std::ptrdiff_t by) {
            at = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + by);
        };
        move(m.slots, dSlots);
        move(m.targets, dTargets);
        move(m.lifecycle, dLifecycle);
        move(m.transitions, dTransitions);
        move(m.animations, dAnimations);
        move(m.views, dViews);
        move(m.shortcuts, dShortcuts);
        move(m.keyHandlers, dKeyHandlers);
        move(m.keepAlive, dKeepAlive);
        return m;
    };
    for (size_t i = position + 1; i < log.views.size(); ++i) {
        auto& later = log.views[i];
        // A view that holds this one began before it; one after it began after it ended.
        if (later.begin.views > position)
            later.begin = shifted(later.begin);
        later.end = shifted(later.end);
    }
    auto const placeAt = [](const BuildLog::Marks& m, const BuildLog::Marks& at) {
        BuildLog::Marks r = m;
        r.slots += at.slots;
        r.targets += at.targets;
        r.lifecycle += at.lifecycle;
        r.transitions += at.transitions;
        r.animations += at.animations;
        r.views += at.views;
        r.shortcuts += at.shortcuts;
        r.keyHandlers += at.keyHandlers;
        r.keepAlive += at.keepAlive;
        return r;
    };
    for (auto& inner : part.views) {
        inner.begin = placeAt(inner.begin, b);
        inner.end = placeAt(inner.end, b);
    }
    auto const splice = [](auto& whole, std::size_t from, std::size_t to, auto& replacement) {
        whole.erase(whole.begin() + static_cast<std::ptrdiff_t>(from),
                    whole.begin() + static_cast<std::ptrdiff_t>(to));
        whole.insert(whole.begin() + static_cast<std::ptrdiff_t>(from),
                     std::make_move_iterator(replacement.begin()),
                     std::make_move_iterator(replacement.end()));
    };
    splice(log.slots, b.slots, e.slots, part.slots);
    splice(log.targets, b.targets, e.targets, part.targets);
    splice(log.lifecycle, b.lifecycle, e.lifecycle, part.lifecycle);
    splice(log.transitions, b.transitions, e.transitions, part.transitions);
    splice(log.animations, b.animations, e.animations, part.animations);
    splice(log.views, b.views, position + 1, part.views);
    splice(frame.shortcuts, b.shortcuts, e.shortcuts, m_frame.shortcuts);
    splice(frame.keyHandlers, b.keyHandlers, e.keyHandlers, m_frame.keyHandlers);
    splice(frame.keepAlive, b.keepAlive, e.keepAlive, m_frame.keepAlive);

    // What the page shows of every view around it changed with it.
    for (Node* holder = place.parent(); holder; holder = holder->parent())
        holder->setContentHash(subtreeHash(frame, *holder, holder->identity(), false));
    dropped.clear();
}

FrameBuilder::Recording FrameBuilder::startRecording(const Node& node, std::uint64_t identity,
                                                     std::shared_ptr<const ComponentBase> component,
                                                     const Inherited& inherited) const {
    Recording r;
    r.active = true;
    r.key = mixIdentity(identity, reinterpret_cast<std::uintptr_t>(component->type()));
    r.identity = identity;
    r.component = std::move(component);
    r.environment = inherited.environment;
    r.layer = inherited.layer;
    r.enabled = inherited.enabled;
    r.submit = inherited.submit;
    r.animation = inherited.animation;
    r.animating = inherited.animationTiming != nullptr;
    r.scope = m_scope;
    r.outsideModifiers = node.modifiers().size();
    r.begin = marks();
    r.unkeepable = m_unkeepable;
    r.unrebuildable = m_unrebuildable;
    return r;
}

FrameBuilder::Recordings FrameBuilder::expandComponents(Node& node, std::uint64_t& identity,
                                                        Inherited& inherited) {
    Recordings recordings;
    while (node.kind() == NodeKind::component) {
        auto component = node.dataAs<ComponentData>().component;
        if (!recordings.first.active)
            recordings.first = startRecording(node, identity, component, inherited);
        if (!recordings.inputs.active && component->hasInputs() && onlyIdentifiers(node)) {
            recordings.slotsBeforeInputs = m_frame.log.slots.size();
            std::uint64_t const key =
                mixIdentity(identity, reinterpret_cast<std::uintptr_t>(component->type()));
            if (keepPrevious(node, key, *component, inherited)) {
                recordings.kept = true;
                return recordings;
            }
            recordings.inputs = startRecording(node, identity, component, inherited);
            recordings.inputs.keepable = true;
        }
        m_frame.keepAlive.push_back(component);
        ViewContext context(*this, identity, component->type(), inherited.environment);
        Node body = component->build(context);
        if (!m_memory.localQueueViews.empty() && !context.claimedLocalQueue()) {
            std::uint64_t const view =
                mixIdentity(identity, reinterpret_cast<std::uintptr_t>(component->type()));
            if (m_memory.localQueueViews.contains(view))
                localCounter(view);
        }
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
    return recordings;
}

BuildLog::Marks FrameBuilder::marks() const {
    auto const& log = m_frame.log;
    BuildLog::Marks m;
    m.slots = log.slots.size();
    m.targets = log.targets.size();
    m.lifecycle = log.lifecycle.size();
    m.transitions = log.transitions.size();
    m.animations = log.animations.size();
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
    if (!kept.node || !kept.keepable || kept.layer != inherited.layer ||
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
    adoptChildren(node);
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
        m.animations = m.animations - kept.begin.animations + at.animations;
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
    again.enabled = inherited.enabled;
    again.animation = inherited.animation;
    again.animating = inherited.animationTiming != nullptr;
    again.scope = m_scope;
    again.begin = at;
    again.end = marks();
    log.viewIndex[again.key] = log.views.size();
    log.views.push_back(std::move(again));
}

void FrameBuilder::finishRecording(const Recording& recording, bool ownsState, Node& node) {
    if (!recording.active)
        return;
    bool const keepable = recording.keepable && recording.unkeepable == m_unkeepable;
    bool const rebuildable = recording.unrebuildable == m_unrebuildable;
    // Worth a rebuild of its own only where a change of state begins: a view with state.
    if (!keepable && !(rebuildable && ownsState))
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
    view.keepable = keepable;
    view.rebuildable = rebuildable;
    view.identity = recording.identity;
    view.enabled = recording.enabled;
    view.animation = recording.animation;
    view.animating = recording.animating;
    view.scope = recording.scope;
    view.outsideModifiers = recording.outsideModifiers;
    if (keepable)
        log.viewIndex[view.key] = log.views.size();
    log.views.push_back(std::move(view));
}

void FrameBuilder::finishRecordings(const Recordings& recordings, Node& node) {
    // The state a chain of components claims belongs to its first view, which builds the rest.
    std::size_t const chainSlots = recordings.slotsBeforeInputs.value_or(m_frame.log.slots.size());
    bool const ownsState = chainSlots > recordings.first.begin.slots;
    if (recordings.inputs.active && recordings.inputs.key == recordings.first.key &&
        recordings.inputs.begin.slots == recordings.first.begin.slots) {
        // The first view is the one with inputs: one entry for both.
        finishRecording(recordings.inputs, ownsState, node);
        return;
    }
    // A kept view brought its own entry along. One with inputs later in the chain lies inside
    // the first view, so its entry comes first.
    if (!recordings.kept)
        finishRecording(recordings.inputs, false, node);
    if (!(recordings.kept && recordings.first.key == recordings.inputs.key))
        finishRecording(recordings.first, ownsState, node);
}

void FrameBuilder::build(Node& node, std::uint64_t parent, std::uint64_t step,
                         const Inherited& inherited) {
    Inherited here = inherited;
    std::uint64_t identity = mixIdentity(parent, step);
    if (auto const* id = node.findLast<Identifier>())
        identity = mixIdentity(parent, explicitStep(id->id));
    applyEnvironment(node, 0, node.modifiers().size(), here);
    buildExpanding(node, identity, here);
}

void FrameBuilder::buildExpanding(Node& node, std::uint64_t identity, Inherited& here) {
    Recordings const recordings = expandComponents(node, identity, here);
    if (recordings.kept) {
        finishRecordings(recordings, node);
        return;
    }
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
            noteMoving();
            m_frame.entrances[identity] = {record.transition, record.enterTiming};
            noteSettle(record.enterUntil);
        }
        m_transitions[identity] = std::move(record);
    }

    buildKind(node, identity, here);
    node.setContentHash(subtreeHash(m_frame, node, identity, here.submit != nullptr));
    finishRecordings(recordings, node);
}

// Everything the page shows of this subtree, so an unchanged one is not rendered again.
std::uint64_t FrameBuilder::subtreeHash(const ui::Frame& frame, const Node& node,
                                        std::uint64_t identity, bool submitting) {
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
        auto it = frame.animations.find(mixIdentity(identity, identityStep::watch + k));
        h.add(it == frame.animations.end() ? std::string_view() : std::string_view(it->second));
    }
    if (auto it = frame.entrances.find(identity); it != frame.entrances.end()) {
        h.add(it->second.transition);
        h.add(std::string_view(it->second.timing));
    }
    if (node.kind() == NodeKind::textField)
        h.add(submitting);
    return h.value();
}

void FrameBuilder::adoptChildren(Node& node) {
    for (auto& child : node.children())
        child.setParent(&node);
    for (auto const& m : node.modifiers()) {
        const Node* held = nullptr;
        if (auto const* b = std::get_if<Background>(&m))
            held = b->view.get();
        else if (auto const* o = std::get_if<Overlay>(&m))
            held = o->view.get();
        else if (auto const* bar = std::get_if<SafeAreaBar>(&m))
            held = bar->content.get();
        else if (auto const* accessory = std::get_if<TabBottomAccessory>(&m))
            held = accessory->content.get();
        else if (auto const* item = std::get_if<ToolbarItem>(&m))
            held = item->content.get();
        // Views held by modifiers are built in place, as the builder owns them this frame.
        if (held)
            const_cast<Node*>(held)->setParent(&node);
    }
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
        for (size_t i = 0; i < children.size(); ++i) {
            children[i].setParent(&node);
            build(children[i], identity, i, inherited);
        }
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
MainQueue& ViewContext::localQueue() {
    return m_builder.localQueue(
        mixIdentity(m_identity, reinterpret_cast<std::uintptr_t>(m_viewType)));
}
PageActions ViewContext::page() const {
    return m_builder.page();
}
const std::shared_ptr<MediaStore>& ViewContext::media() const {
    return m_builder.media();
}

} // namespace qb::ui
