#include "ui/render/BuildLog.h"
#include "ui/render/ClearIfFilled.h"
#include "ui/render/Frame.h"
#include "ui/render/FrameBuilder.h"
#include "ui/render/FrameBuilderParts.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

// A frame built again in part: views whose state changed are built again in place, and their part
// of the frame and of its log takes the old part's place.

namespace qb::ui {

using namespace modifier;
using namespace buildparts;

bool FrameBuilder::rebuild(ui::Frame& frame, std::vector<std::size_t> roots) {
    // Later views first: the log before a view does not move when the view's part changes.
    std::sort(roots.begin(), roots.end(), std::greater<>());
    frame.exits.clear();
    frame.transactionTiming.clear();
    // A view rebuilt alone holds no stack or tab view, so no page comes back in this frame.
    frame.returning.clear();
    m_kept.clear();
    m_replacedViews.clear();
    m_rebuiltViews.clear();
    m_viewsMoved = false;
    bool rebuilt = true;
    for (std::size_t const position : roots) {
        if (!rebuildView(frame, position)) {
            rebuilt = false;
            break;
        }
    }
    // The next frame looks views up by key. Where entries moved, the whole index is corrected
    // in place (a key that stays keeps its entry, so nothing is freed and allocated again for
    // it), then the entries of views that left or can no longer be kept are dropped. Where
    // nothing moved, only the replaced entries and their replacements are looked at: a frame
    // built again for a clock's tick pays for the views it rebuilt, not for the page.
    auto& log = frame.log;
    auto const stale = [&log](std::uint64_t key, std::size_t at) {
        return at >= log.views.size() || log.views[at].key != key || !log.views[at].keepable ||
               !log.views[at].node;
    };
    if (m_viewsMoved) {
        for (std::size_t i = 0; i < log.views.size(); ++i) {
            if (log.views[i].keepable && log.views[i].node)
                log.viewIndex[log.views[i].key] = i;
        }
        std::erase_if(log.viewIndex,
                      [&stale](const auto& entry) { return stale(entry.first, entry.second); });
    } else {
        for (auto const key : m_replacedViews) {
            auto const entry = log.viewIndex.find(key);
            if (entry != log.viewIndex.end() && stale(key, entry->second))
                log.viewIndex.erase(entry);
        }
        for (auto const& [from, to] : m_rebuiltViews) {
            for (std::size_t i = from; i < to; ++i) {
                auto const& view = log.views[i];
                if (!view.keepable || !view.node)
                    continue;
                // Of two views of one key the later one is found, as in a whole build.
                auto const [entry, added] = log.viewIndex.try_emplace(view.key, i);
                if (!added && (entry->second < i || stale(view.key, entry->second)))
                    entry->second = i;
            }
        }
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
    m_frame.clear();
    m_frame.reduceMotion = frame.reduceMotion;
    clearIfFilled(m_transitions);
    clearIfFilled(m_animationSeconds);
    m_appeared.clear();
    clearIfFilled(m_appearNodes);
    clearIfFilled(m_disappear);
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

// Entering transitions of the rebuilt view: its entrances replace the old part's; views that
// left leave with their transitions, the others keep their records.
void FrameBuilder::mergeTransitions(ui::Frame& frame, const BuildLog::Marks& b,
                                    const BuildLog::Marks& e) {
    auto const& log = frame.log;
    for (size_t i = b.transitions; i < e.transitions; ++i)
        frame.entrances.erase(log.transitions[i]);
    for (auto& [id, entrance] : m_frame.entrances)
        frame.entrances[id] = entrance;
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
}

// Lifecycle of the rebuilt view: what left disappears; what is still here keeps its latest
// hooks.
void FrameBuilder::mergeLifecycle(const ui::Frame& frame, const BuildLog::Marks& b,
                                  const BuildLog::Marks& e) {
    auto const& log = frame.log;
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

    // Event targets, running animations and entering transitions. A clock's part mostly has
    // none of them, before or after: each kind is looked at only where there is one, so a tick
    // runs none of the code that would merge them.
    if (b.targets != e.targets || !m_frame.targets.empty()) {
        for (size_t i = b.targets; i < e.targets; ++i)
            frame.targets.erase(log.targets[i]);
        for (auto& [id, target] : m_frame.targets)
            frame.targets[id] = target;
    }
    if (b.animations != e.animations || !m_frame.animations.empty()) {
        for (size_t i = b.animations; i < e.animations; ++i)
            frame.animations.erase(log.animations[i]);
        for (auto& [key, timing] : m_frame.animations)
            frame.animations[key] = timing;
    }
    if (b.transitions != e.transitions || !m_frame.entrances.empty() || !m_transitions.empty())
        mergeTransitions(frame, b, e);
    if (b.lifecycle != e.lifecycle || !m_disappear.empty())
        mergeLifecycle(frame, b, e);

    // Slots the view no longer uses are dropped; their boxes go once the log is consistent. A
    // view holds a few slots, mostly in the same order as last time: each is looked for where
    // it was before the others are.
    std::vector<std::shared_ptr<StateBoxBase>> dropped;
    std::unordered_set<std::uint64_t> used;
    constexpr size_t fewSlots = 32;
    if (part.slots.size() > fewSlots) {
        used.reserve(part.slots.size());
        for (auto const& use : part.slots)
            used.insert(use.key);
    }
    auto const stillUsed = [&](size_t at, std::uint64_t key) {
        if (part.slots.size() > fewSlots)
            return used.contains(key);
        if (at < part.slots.size() && part.slots[at].key == key)
            return true;
        return std::any_of(part.slots.begin(), part.slots.end(),
                           [key](const BuildLog::SlotUse& use) { return use.key == key; });
    };
    for (size_t i = b.slots; i < e.slots; ++i) {
        if (!stillUsed(i - b.slots, log.slots[i].key))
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
    bool const moved = dSlots || dTargets || dLifecycle || dTransitions || dAnimations || dViews ||
                       dShortcuts || dKeyHandlers || dKeepAlive;
    for (size_t i = position + 1; moved && i < log.views.size(); ++i) {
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
        // Nothing replaced by nothing (a clock's part has no shortcuts, handlers or animations).
        if (from == to && replacement.empty())
            return;
        // A part as long as the one it replaces (a keystroke's row) moves nothing after it.
        if (to - from == replacement.size()) {
            std::move(replacement.begin(), replacement.end(),
                      whole.begin() + static_cast<std::ptrdiff_t>(from));
            return;
        }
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
    for (size_t i = b.views; i <= position; ++i)
        m_replacedViews.push_back(log.views[i].key);
    m_rebuiltViews.emplace_back(b.views, b.views + part.views.size());
    m_viewsMoved = m_viewsMoved || dViews != 0;
    splice(log.views, b.views, position + 1, part.views);
    splice(frame.shortcuts, b.shortcuts, e.shortcuts, m_frame.shortcuts);
    splice(frame.keyHandlers, b.keyHandlers, e.keyHandlers, m_frame.keyHandlers);
    splice(frame.keepAlive, b.keepAlive, e.keepAlive, m_frame.keepAlive);

    // What the page shows of every view around it changed with it.
    // Their own parts stay, unless the change lies in a view one of their modifiers holds.
    const Node* from = &place;
    for (Node* holder = place.parent(); holder; from = holder, holder = holder->parent()) {
        auto const& children = holder->children();
        bool const child = !children.empty() && from >= children.data() &&
                           from < children.data() + children.size();
        std::uint64_t const own = child && holder->ownHash() != 0
                                      ? holder->ownHash()
                                      : ownContentHash(frame, *holder, holder->identity(), false);
        holder->setOwnHash(own);
        holder->setContentHash(withChildren(own, *holder));
    }
    dropped.clear();
}

} // namespace qb::ui
