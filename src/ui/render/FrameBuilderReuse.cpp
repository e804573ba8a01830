/*
 * Decides whether a view's old subtree can serve in the new frame, carries it over, and can undo
 * the move. keepPrevious makes all its checks before changing anything, then moves the node, has
 * adoptChildren mend the parent pointers, notes the old and new addresses in m_kept and calls
 * replay. replay appends the view's old records to the log being built and shifts the recorded
 * ranges to their new positions. giveBackKept reverses the moves noted in m_kept, which
 * rebuildView relies on when it abandons a rebuild.
 */
#include "ui/render/BuildLog.h"
#include "ui/render/Frame.h"
#include "ui/render/FrameBuilder.h"
#include "ui/render/FrameBuilderParts.h"

#include <cstddef>
#include <utility>
#include <variant>

// A view whose inputs, environment and state equal the last frame's keeps its subtree: the node
// moves over from the last frame and its part of the log is replayed, without building it.

namespace qb::ui {

using namespace modifier;
using namespace buildparts;

// On false, node and both frames are as they were, so the view can still be built. The submit
// handlers need only be both set or both null, because replay swaps the old pointer for the new
// one.
bool FrameBuilder::keepPrevious(Node& node, std::uint64_t key, const ComponentBase& component,
                                const Inherited& inherited) {
    if (!m_services.previous)
        return false;
    auto& last = m_services.previous->log;
    auto const found = last.viewIndex.find(key);
    if (found == last.viewIndex.end())
        return false;
    auto& kept = last.views[found->second];
    // A view rebuilt inside it since may have started an animation there, which its part of
    // the log then holds: such a view is built again until the animation has settled.
    if (!kept.node || !kept.keepable || kept.end.animations != kept.begin.animations ||
        kept.layer != inherited.layer ||
        (kept.submit == nullptr) != (inherited.submit == nullptr) ||
        !component.sameInputs(*kept.component) || !kept.environment.sameAs(inherited.environment))
        return false;
    // A different box or version under one key refuses the view. A key that had no box then and
    // has none now passes, as both pointers are null.
    for (size_t i = kept.begin.slots; i < kept.end.slots; ++i) {
        auto const& use = last.slots[i];
        auto const* box = m_memory.slots.peek(use.key);
        if (box != use.box || (box && box->version != use.version))
            return false;
    }
    // With its node taken out of the old log, a second view of the same key in this frame fails
    // the node check above and is not kept.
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
    // Read before anything is appended: this is where the replayed part begins, and shift and
    // again.begin both depend on it.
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
        // A copy, so the previous frame's own target keeps pointing at the old node.
        Target target = it->second;
        if (target.node == old)
            target.node = &node;
        // Only targets that used the handler inherited from outside get the new one; a handler set
        // within the subtree is another pointer and stays.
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
        // The entry is created even when no hooks are stored: mergeLifecycle takes an id absent
        // from m_disappear as a view that left.
        auto& closures = m_disappear[id];
        if (hooks != m_memory.disappear.end())
            closures = hooks->second;
    }
    for (size_t i = kept.begin.transitions; i < kept.end.transitions; ++i) {
        auto const id = last.transitions[i];
        log.transitions.push_back(id);
        // Still on screen: it neither enters nor leaves.
        auto const record = m_memory.transitions.find(id);
        // Without this record mergeTransitions would treat the view as gone and could start its
        // exit.
        if (record != m_memory.transitions.end())
            m_transitions[id] = record->second;
    }
    for (size_t i = kept.begin.shortcuts; i < kept.end.shortcuts; ++i)
        m_frame.shortcuts.push_back(previous.shortcuts[i]);
    for (size_t i = kept.begin.keyHandlers; i < kept.end.keyHandlers; ++i)
        m_frame.keyHandlers.push_back(previous.keyHandlers[i]);
    for (size_t i = kept.begin.keepAlive; i < kept.end.keepAlive; ++i)
        m_frame.keepAlive.push_back(previous.keepAlive[i]);
    // Turns a position in the old log into one in the new. If the kept part began at slot 10 and
    // now begins at slot 4, an inner view that began at slot 12 begins at 12 - 10 + 4 = 6.
    auto const shift = [&](BuildLog::Marks m) {
        m.slots = m.slots - kept.begin.slots + at.slots;
        m.targets = m.targets - kept.begin.targets + at.targets;
        m.lifecycle = m.lifecycle - kept.begin.lifecycle + at.lifecycle;
        m.transitions = m.transitions - kept.begin.transitions + at.transitions;
        // keepPrevious refuses parts that hold animations, so none are replayed above and this
        // comes to at.animations.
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
    // Taken before the entry is pushed, so end.views equals the entry's own index, which
    // rebuildView requires.
    again.end = marks();
    log.viewIndex[again.key] = log.views.size();
    log.views.push_back(std::move(again));
}

// Undoes the moves last to first, then points the children at the restored address. Each new
// address must still hold its subtree when this runs.
void FrameBuilder::giveBackKept() {
    for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it) {
        *it->first = std::move(*it->second);
        adoptChildren(*it->first);
    }
    m_kept.clear();
}

// One level is enough, since only the node itself changed address and deeper parents did not.
// commitRebuild climbs these pointers to refresh the hashes of the views around a change.
void FrameBuilder::adoptChildren(Node& node) {
    for (auto& child : node.children())
        child.setParent(&node);
    for (auto const& m : node.modifiers()) {
        // A modifier type that holds a view needs a branch here, or that view keeps pointing at
        // the node's old address.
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

} // namespace qb::ui
