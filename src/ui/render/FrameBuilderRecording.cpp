#include "ui/render/BuildLog.h"
#include "ui/render/Frame.h"
#include "ui/render/FrameBuilder.h"
#include "ui/render/FrameBuilderParts.h"
#include "ui/render/Identity.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

// The log of a frame as it is built: where each view's part of it begins and ends, so the next
// frame can keep the view whole or build it again on its own.

namespace qb::ui {

using namespace modifier;
using namespace buildparts;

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
        // The first view is the one with inputs: one entry for both. The state it claims is
        // what its chain claimed before its children built theirs.
        finishRecording(recordings.inputs,
                        recordings.slotsAfterChain > recordings.first.begin.slots, node);
        return;
    }
    // A kept view brought its own entry along. One with inputs later in the chain lies inside
    // the first view, so its entry comes first.
    if (!recordings.kept)
        finishRecording(recordings.inputs, false, node);
    if (!(recordings.kept && recordings.first.key == recordings.inputs.key))
        finishRecording(recordings.first, ownsState, node);
}

} // namespace qb::ui
