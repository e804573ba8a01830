#include "ui/WindowImpl.h"
#include "ui/render/BuildLog.h"
#include "ui/render/Frame.h"
#include "ui/render/FrameBuilder.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// A frame built again in part: when only view state changed, the views that hold it are built
// again in place and the rest of the last frame stays.

namespace qb::ui {

namespace {

// The views of `frame` to build again when only the state in `changed` did: for each, the
// innermost view around the slot the state lies in that may be built on its own. Nothing when
// a state is not in the frame, lies in no such view, or an animation or transition runs
// outside those views (the whole frame then follows time).
std::optional<std::vector<size_t>> viewsToRebuild(const Frame& frame,
                                                  const std::vector<const StateBoxBase*>& changed) {
    auto const& log = frame.log;
    std::vector<size_t> roots;
    for (const StateBoxBase* box : changed) {
        size_t slot = log.slots.size();
        for (size_t i = 0; i < log.slots.size(); ++i) {
            if (log.slots[i].box == box) {
                slot = i;
                break;
            }
        }
        if (slot == log.slots.size())
            return std::nullopt;
        std::optional<size_t> best;
        for (size_t i = 0; i < log.views.size(); ++i) {
            auto const& view = log.views[i];
            if (!view.rebuildable || !view.node || slot < view.begin.slots ||
                slot >= view.end.slots)
                continue;
            if (!best || view.begin.slots > log.views[*best].begin.slots ||
                (view.begin.slots == log.views[*best].begin.slots &&
                 view.end.slots < log.views[*best].end.slots))
                best = i;
        }
        if (!best)
            return std::nullopt;
        roots.push_back(*best);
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
    auto const roots = viewsToRebuild(*frame, changed);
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
