#pragma once

#include "platform/MainQueue.h"
#include "platform/audio/MediaStore.h"
#include "ui/ActivationGate.h"
#include "ui/Window.h"
#include "ui/WindowQueues.h"
#include "ui/render/FrameBuilder.h"
#include "ui/render/Html.h"
#include "ui/render/RenderCache.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// The window's state and steps, shared by the files that make up the window (building and
// sending updates, running events); included by nothing else.

namespace qb::ui {

// Lifetimes: the root holds the model and every worker the model owns (the account queue, the
// utility pool, speech). Those workers post to `windowQueue` and report through `commands`, so
// the root is declared after them and goes first; ~Window drops it explicitly, after the view
// slots that may point into the model. Every worker stops and is joined in its owner's
// destructor, so none outlives the queue it posts to.
struct Window::Impl : std::enable_shared_from_this<Impl> {
    Impl(MainQueue& q, RootView r, Options o) : queue(q), options(o), root(std::move(r)) {}

    MainQueue& queue;
    Options options;
    std::shared_ptr<UpdateLink> link;
    std::unique_ptr<WindowQueue> windowQueue;
    std::shared_ptr<PageCommandQueue> commands;
    std::shared_ptr<MediaStore> media = std::make_shared<MediaStore>();
    // Kept for the window's life, declared before what the views keep: a player a view keeps
    // may hold its view's queue for as long as it lives.
    std::unordered_map<std::uint64_t, std::unique_ptr<LocalQueue>> localQueues;
    RootView root;
    BuildMemory memory;
    std::unique_ptr<Frame> frame;
    std::shared_ptr<const Element> tree;
    RenderCache renderCache;
    // Entries the cache held after it was last compacted.
    size_t renderCacheKept = 0;
    Environment environment;
    bool browserReduce = false;
    bool appReduce = false;
    bool updatePosted = false;
    bool updating = false;
    // What the next update builds: the whole frame, or only the views whose state changed
    // (and what lies inside them) while nothing else did.
    bool buildAll = true;
    std::vector<const StateBoxBase*> changedState;
    // Where each changed state lay in the frame's slots when last found (WindowRebuild.cpp).
    std::unordered_map<const StateBoxBase*, size_t> slotHints;
    // What the window heard of while an event's handler ran.
    bool heardAll = false;
    bool heardState = false;
    std::optional<Animation> transaction;
    std::uint64_t acknowledged = 0;
    std::uint64_t sentAcknowledged = 0;
    ActivationGate activations;
    TimerHandle settleTimer;
    std::optional<std::chrono::steady_clock::time_point> settleAt;
    std::function<void(const WindowUpdate&)> sink;

    void setNeedsUpdate() {
        buildAll = true;
        heardAll = true;
        postUpdate();
    }
    void stateChanged(const StateBoxBase& box) {
        changedState.push_back(&box);
        heardState = true;
        postUpdate();
    }
    void postUpdate() {
        if (updatePosted)
            return;
        updatePosted = true;
        std::weak_ptr<Impl> weak = weak_from_this();
        // An update asked for directly in the meantime has built what this one would have.
        queue.post([weak] {
            if (auto self = weak.lock(); self && self->updatePosted)
                self->update();
        });
    }

    Environment baseEnvironment() const {
        return environment.with<ReduceMotionKey>(browserReduce || appReduce ||
                                                 environment.get<ReduceMotionKey>());
    }

    void update();
    bool rebuildChangedViews(const FrameBuilder::Services& services,
                             const std::vector<const StateBoxBase*>& changed,
                             std::vector<std::function<void()>>& hooks);
    void scheduleSettle(std::optional<std::chrono::steady_clock::time_point> settle,
                        std::chrono::steady_clock::time_point now, bool replacing);
    void compactRenderCache();
    bool dispatch(const PageEvent& event);
    void resolveCommands(std::vector<PageCommand> pending, WindowUpdate& u) const;
    void handleKey(const PageEvent& event);
    bool goBack();
    bool admits(const PageEvent& event, std::uint64_t control);
    void runTarget(const Target& target, const PageEvent& event);
    void dismiss(const Presentation& p);
    void cancel(const Presentation& p);
};

} // namespace qb::ui
