#include "ui/render/Frame.h"
#include "ui/render/FrameBuilder.h"
#include "ui/render/FrameBuilderParts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

// Lifecycle: the appear, disappear and change hooks a frame runs once it is out, the views that
// enter and leave with a transition, and when the running animations settle.

namespace qb::ui {

using namespace modifier;
using namespace buildparts;

void FrameBuilder::noteSettle(Clock::time_point at) {
    if (!m_settle || at < *m_settle)
        m_settle = at;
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

// A view with a transition: it enters with the animation that runs around it (or the
// transaction's), and is built every frame until it has entered.
void FrameBuilder::noteTransition(std::uint64_t identity, const Transition& transition,
                                  std::uint64_t parentAnimation, const std::string* parentTiming) {
    m_frame.log.transitions.push_back(identity);
    BuildMemory::TransitionRecord record;
    record.transition = transition;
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

// Views with a transition that left this frame animate out with the animation that governed
// them, or the transaction's.
void FrameBuilder::finishTransitions() {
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
}

} // namespace qb::ui
