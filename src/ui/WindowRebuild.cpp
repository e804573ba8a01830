#include "ui/WindowImpl.h"
#include "ui/render/BuildLog.h"
#include "ui/render/Frame.h"
#include "ui/render/FrameBuilder.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

// A frame built again in part: when only view state changed, the views that hold it are built
// again in place and the rest of the last frame stays.

namespace qb::ui {

namespace {

// Where `box` lies in the frame's slots: at `hint` when it is still there (a state changed
// again, as a playing clock's is 25 times a second), else found by a walk.
std::optional<size_t> slotOf(const BuildLog& log, const StateBoxBase* box, size_t hint) {
    if (hint < log.slots.size() && log.slots[hint].box == box)
        return hint;
    for (size_t i = 0; i < log.slots.size(); ++i) {
        if (log.slots[i].box == box)
            return i;
    }
    return std::nullopt;
}

// The innermost view around `slot` that may be built on its own. Each view's entry follows the
// entries of the views inside it, so the views end in order: the first view that ends after the
// slot and begins at or before it is the innermost around it, and a view around that one comes
// later.
std::optional<size_t> innermostAround(const BuildLog& log, size_t slot) {
    auto const& views = log.views;
    auto const first =
        std::partition_point(views.begin(), views.end(), [slot](const BuildLog::KeptView& view) {
            return view.end.slots <= slot;
        });
    for (auto it = first; it != views.end(); ++it) {
        if (it->begin.slots <= slot && it->rebuildable && it->node)
            return static_cast<size_t>(it - views.begin());
    }
    return std::nullopt;
}

// The views of `frame` to build again when only the state in `changed` did: for each, the
// innermost view around the slot the state lies in that may be built on its own. Nothing when
// a state is not in the frame or lies in no such view. An animation or entering transition
// outside those views stays on the page as the last frame wrote it: its timing is fixed when it
// starts, so a whole build would write it the same while it runs. Once one of them may have
// ended (`outsideRuns` false) the whole frame is built, which drops it and settles the page.
// `hints` keeps where each state was found, for the next time.
std::optional<std::vector<size_t>>
viewsToRebuild(const Frame& frame, const std::vector<const StateBoxBase*>& changed,
               std::unordered_map<const StateBoxBase*, size_t>& hints, bool outsideRuns) {
    auto const& log = frame.log;
    std::vector<size_t> roots;
    for (const StateBoxBase* box : changed) {
        auto const known = hints.find(box);
        auto const slot = slotOf(log, box, known == hints.end() ? log.slots.size() : known->second);
        if (!slot)
            return std::nullopt;
        // States come and go with their views; the hints are a cache, so a full one starts over.
        if (known == hints.end() && hints.size() >= 256)
            hints.clear();
        hints[box] = *slot;
        auto const view = innermostAround(log, *slot);
        if (!view)
            return std::nullopt;
        roots.push_back(*view);
    }
    // A view inside another that is built again is built with it.
    auto const inside = [&](size_t view, size_t around) {
        return view != around && log.views[around].begin.views <= view && view < around;
    };
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    std::erase_if(roots, [&](size_t view) {
        return std::any_of(roots.begin(), roots.end(),
                           [&](size_t around) { return inside(view, around); });
    });
    auto const covered = [&](size_t at, auto BuildLog::Marks::*part) {
        return std::any_of(roots.begin(), roots.end(), [&](size_t root) {
            auto const& view = log.views[root];
            return view.begin.*part <= at && at < view.end.*part;
        });
    };
    if (outsideRuns)
        return roots;
    for (size_t i = 0; i < log.animations.size(); ++i) {
        if (!covered(i, &BuildLog::Marks::animations))
            return std::nullopt;
    }
    for (size_t i = 0; i < log.transitions.size(); ++i) {
        if (frame.entrances.contains(log.transitions[i]) &&
            !covered(i, &BuildLog::Marks::transitions))
            return std::nullopt;
    }
    return roots;
}

} // namespace

// Only state changed since the last frame: each view whose state it is (or the nearest view
// around it that has no effects beyond its subtree) is built again in place, and the rest of
// the frame stays. False when that cannot be done; the whole frame is built then.
bool Window::Impl::rebuildChangedViews(const FrameBuilder::Services& services,
                                       const std::vector<const StateBoxBase*>& changed,
                                       std::vector<std::function<void()>>& hooks) {
    // The settle time is never later than the end of any animation or entrance of the frame: a
    // whole build sets it to the earliest, a rebuild in part only brings it nearer, and it is
    // cleared when it passes. Before it, everything that ran at the last build still runs.
    bool const outsideRuns = settleAt && services.now < *settleAt;
    auto const roots = viewsToRebuild(*frame, changed, slotHints, outsideRuns);
    if (!roots)
        return false;
    FrameBuilder builder(memory, services);
    bool const rebuilt = builder.rebuild(*frame, *roots);
    hooks = builder.takeHooks();
    if (rebuilt)
        scheduleSettle(builder.settleTime(), services.now, false);
    return rebuilt;
}

} // namespace qb::ui
