#include "ui/Window.h"

#include "platform/MainQueue.h"
#include "platform/audio/MediaStore.h"
#include "ui/ActivationGate.h"
#include "ui/Audio.h"
#include "ui/Controls.h"
#include "ui/Navigation.h"
#include "ui/render/FrameBuilder.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/render/Identity.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace qb::ui {

using Clock = std::chrono::steady_clock;

namespace {

// A queue over the real one that adds its own step after every task and timer.
class FollowingQueue : public MainQueue {
public:
    explicit FollowingQueue(MainQueue& inner) : m_inner(inner) {}

    void post(Task task) override { m_inner.post(wrap(std::move(task))); }
    TimerHandle schedule(Duration delay, Task task) override {
        return m_inner.schedule(delay, wrap(std::move(task)));
    }
    TimerHandle scheduleRepeating(Duration interval, Task task) override {
        return m_inner.scheduleRepeating(interval, wrap(std::move(task)));
    }
    Clock::time_point now() const override { return m_inner.now(); }

protected:
    virtual Task wrap(Task task) = 0;

private:
    MainQueue& m_inner;
};

// Every task and timer that runs through it asks for an update after.
class WindowQueue final : public FollowingQueue {
public:
    WindowQueue(MainQueue& inner, std::shared_ptr<UpdateLink> link)
        : FollowingQueue(inner), m_link(std::move(link)) {}

private:
    Task wrap(Task task) override {
        return [link = m_link, task = std::move(task)] {
            task();
            link->notify();
        };
    }
    std::shared_ptr<UpdateLink> m_link;
};

// The work of one view: after each task the view's change counter moves, so the window builds
// that view again (and only it, when nothing else changed). Safe from any thread, as the
// queue it posts to is.
class LocalQueue final : public FollowingQueue {
public:
    explicit LocalQueue(MainQueue& inner) : FollowingQueue(inner) {}

    void setCounter(std::weak_ptr<StateBox<std::uint64_t>> counter) {
        std::lock_guard lock(m_mutex);
        m_counter = std::move(counter);
    }

private:
    Task wrap(Task task) override {
        std::weak_ptr<StateBox<std::uint64_t>> counter;
        {
            std::lock_guard lock(m_mutex);
            counter = m_counter;
        }
        return [counter = std::move(counter), task = std::move(task)] {
            task();
            if (auto box = counter.lock()) {
                ++box->value;
                box->changed();
            }
        };
    }
    std::mutex m_mutex;
    std::weak_ptr<StateBox<std::uint64_t>> m_counter;
};

std::vector<Window::Impl*>& liveWindows() {
    static std::vector<Window::Impl*> windows;
    return windows;
}

const Node* findByIdentity(const Node& node, std::uint64_t identity) {
    if (node.identity() == identity)
        return &node;
    for (auto const& child : node.children()) {
        if (auto const* hit = findByIdentity(child, identity))
            return hit;
    }
    return nullptr;
}

const Node* findExplicit(const Node& node, const std::string& id) {
    if (auto const* m = node.findLast<modifier::Identifier>(); m && m->id == id)
        return &node;
    for (auto const& child : node.children()) {
        if (auto const* hit = findExplicit(child, id))
            return hit;
    }
    return nullptr;
}

// Every node identity of a built tree, the views its modifiers hold included.
void collectIdentities(const Node& node, std::unordered_set<std::uint64_t>& out) {
    out.insert(node.identity());
    for (auto const& child : node.children())
        collectIdentities(child, out);
    for (auto const& m : node.modifiers()) {
        const Node* held = nullptr;
        if (auto const* b = std::get_if<modifier::Background>(&m))
            held = b->view.get();
        else if (auto const* o = std::get_if<modifier::Overlay>(&m))
            held = o->view.get();
        else if (auto const* bar = std::get_if<modifier::SafeAreaBar>(&m))
            held = bar->content.get();
        else if (auto const* item = std::get_if<modifier::ToolbarItem>(&m))
            held = item->content.get();
        else if (auto const* accessory = std::get_if<modifier::TabBottomAccessory>(&m))
            held = accessory->content.get();
        if (held)
            collectIdentities(*held, out);
    }
}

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

bool sameKey(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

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
    // What the window heard of while an event's handler ran.
    bool heardAll = false;
    bool heardState = false;
    std::optional<Animation> transaction;
    std::uint64_t acknowledged = 0;
    std::uint64_t sentAcknowledged = 0;
    ActivationGate activations;
    TimerHandle settleTimer;
    std::optional<Clock::time_point> settleAt;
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
        queue.post([weak] {
            if (auto self = weak.lock())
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
    void scheduleSettle(std::optional<Clock::time_point> settle, Clock::time_point now,
                        bool replacing);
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

void Window::Impl::update() {
    updatePosted = false;
    if (updating)
        return;
    updating = true;
    std::vector<std::function<void()>> hooks;
    try {
        FrameBuilder::Services services;
        services.queue = windowQueue.get();
        services.commands = commands;
        services.link = link;
        services.now = queue.now();
        services.media = media;
        services.localQueue =
            [this](std::uint64_t key,
                   const std::shared_ptr<StateBox<std::uint64_t>>& counter) -> MainQueue& {
            auto& local = localQueues[key];
            if (!local)
                local = std::make_unique<LocalQueue>(queue);
            local->setCounter(counter);
            return *local;
        };
        services.transaction = std::exchange(transaction, std::nullopt);
        if (options.reuseViews)
            services.previous = frame.get();
        bool const all = std::exchange(buildAll, false) || !services.previous ||
                         services.transaction.has_value();
        std::vector<const StateBoxBase*> const changed = std::exchange(changedState, {});
        if (all || changed.empty() || !rebuildChangedViews(services, changed, hooks)) {
            FrameBuilder builder(memory, services);
            std::unique_ptr<Frame> next = builder.build(root ? root() : Node(), baseEnvironment());
            for (auto& hook : builder.takeHooks())
                hooks.push_back(std::move(hook));
            scheduleSettle(builder.settleTime(), services.now, true);
            frame = std::move(next);
        }

        WindowUpdate u;
        if (options.renderHtml) {
            auto page = HtmlRenderer(*frame, &renderCache).render();
            compactRenderCache();
            if (!tree) {
                u.reset = true;
                u.html = page->html();
            } else {
                u.ops = diffElements(*tree, *page);
            }
            tree = std::move(page);
        }
        for (auto const& exit : frame->exits)
            u.exits.push_back({exit.identity, exit.transition, exit.timing});
        resolveCommands(commands->take(), u);
        u.historyDepth = frame->historyDepth;
        u.returning = frame->returning;
        u.acknowledged = acknowledged;
        u.transaction = frame->transactionTiming;
        bool const news =
            u.changesPage() || acknowledged != sentAcknowledged || !u.transaction.empty();
        sentAcknowledged = acknowledged;
        if (sink && news)
            sink(u);
    } catch (const std::exception&) {
        // A view that fails to build leaves the last frame on screen.
    }
    updating = false;
    for (auto& hook : hooks) {
        try {
            hook();
        } catch (const std::exception&) {
        }
    }
}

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

// Updates once more when the frame's animations end, to settle them. A frame built whole
// replaces the last one's time; one rebuilt in part keeps it unless it ends sooner.
void Window::Impl::scheduleSettle(std::optional<Clock::time_point> settle, Clock::time_point now,
                                  bool replacing) {
    if (!replacing && (!settle || (settleAt && *settleAt <= *settle)))
        return;
    settleTimer.cancel();
    settleAt = settle;
    if (!settle)
        return;
    std::weak_ptr<Impl> weak = weak_from_this();
    auto const delay =
        std::max(Clock::duration::zero(), *settle - now) + std::chrono::milliseconds(1);
    settleTimer = queue.schedule(delay, [weak] {
        if (auto self = weak.lock()) {
            self->settleAt.reset();
            self->setNeedsUpdate();
        }
    });
}

// The render cache keeps entries of nodes that left the page; once it holds twice what it kept
// last time (and more than a small page), it keeps only the nodes of the current frame.
void Window::Impl::compactRenderCache() {
    constexpr size_t smallPage = 2048;
    if (renderCache.size() <= std::max(smallPage, 2 * renderCacheKept))
        return;
    std::unordered_set<std::uint64_t> live;
    live.reserve(renderCacheKept + renderCacheKept / 2);
    collectIdentities(frame->root, live);
    for (auto const& p : frame->presentations)
        collectIdentities(p.content, live);
    renderCache.keepOnly([&live](std::uint64_t identity) { return live.contains(identity); });
    renderCacheKept = renderCache.size();
}

void Window::Impl::resolveCommands(std::vector<PageCommand> pending, WindowUpdate& u) const {
    for (auto& c : pending) {
        switch (c.kind) {
        case PageCommand::Kind::scrollTo: {
            const Node* scope = findByIdentity(frame->root, c.scope);
            for (size_t i = 0; !scope && i < frame->presentations.size(); ++i)
                scope = findByIdentity(frame->presentations[i].content, c.scope);
            if (!scope)
                break;
            if (auto const* target = findExplicit(*scope, c.target))
                u.scrolls.push_back({target->identity(), c.anchor, c.animated});
            break;
        }
        case PageCommand::Kind::openUrl:
            u.opens.push_back(std::move(c.target));
            break;
        case PageCommand::Kind::download:
            u.downloads.push_back(std::move(c));
            break;
        }
    }
}

void Window::Impl::dismiss(const Presentation& p) {
    auto dismissAction = p.dismiss;
    auto onDismiss = p.onDismiss;
    if (dismissAction)
        dismissAction();
    if (onDismiss)
        onDismiss();
}

// Closes a presentation as Escape does: an alert through its cancel button's action.
void Window::Impl::cancel(const Presentation& p) {
    for (auto const& b : p.buttons) {
        if (b.role == ButtonRole::cancel) {
            auto action = b.action;
            dismiss(p);
            if (action)
                action();
            return;
        }
    }
    dismiss(p);
}

// One step back, as the page's history counts them: a page of the top layer's own stack, else
// the top sheet or dialog, else a page of the content. Nothing at a root.
bool Window::Impl::goBack() {
    auto it = frame->targets.find(frame->activeNavigation);
    if (it != frame->targets.end() && it->second.layer == frame->topModalLayer() &&
        frame->navigationDepth > 0) {
        PageEvent back;
        back.type = PageEvent::Type::back;
        runTarget(it->second, back);
        return true;
    }
    if (frame->presentations.empty())
        return false;
    cancel(frame->presentations.back());
    return true;
}

bool Window::Impl::admits(const PageEvent& event, std::uint64_t control) {
    return !event.seen || activations.admit(control, event.sequence, *event.seen);
}

void Window::Impl::runTarget(const Target& target, const PageEvent& event) {
    using Type = PageEvent::Type;
    switch (target.kind) {
    case TargetKind::tap:
        if (event.type == Type::tap) {
            auto const* m = static_cast<const modifier::OnTap*>(target.handler);
            if (m->action)
                m->action(event.location);
        }
        return;
    case TargetKind::drag: {
        if (event.type != Type::drag)
            return;
        auto const* m = static_cast<const modifier::OnDrag*>(target.handler);
        DragValue value{event.start, event.location};
        if (event.phase == PageEvent::Phase::ended) {
            if (m->ended)
                m->ended(value);
        } else if (m->changed) {
            m->changed(value);
        }
        return;
    }
    case TargetKind::button:
        if (event.type == Type::tap) {
            auto const* d = static_cast<const ButtonData*>(target.handler);
            if (d->action)
                d->action();
        }
        return;
    case TargetKind::textField: {
        auto const* d = static_cast<const TextFieldData*>(target.handler);
        if (event.type == Type::input) {
            d->text.set(event.text);
        } else if (event.type == Type::focus) {
            if (auto const* f = target.node->find<modifier::Focused>())
                f->isFocused.set(event.flag);
        } else if (event.type == Type::submit && target.submit && target.submit->action) {
            target.submit->action();
        }
        return;
    }
    case TargetKind::toggle:
        if (event.type == Type::tap) {
            auto const* d = static_cast<const ToggleData*>(target.handler);
            d->isOn.set(!d->isOn.get());
        }
        return;
    case TargetKind::slider: {
        auto const* d = static_cast<const SliderData*>(target.handler);
        if (event.type == Type::editing) {
            if (d->onEditingChanged)
                d->onEditingChanged(event.flag);
            return;
        }
        if (event.type != Type::input || !std::isfinite(event.number))
            return;
        double v = std::clamp(event.number, d->minimum, d->maximum);
        if (d->step > 0)
            v = std::clamp(d->minimum + std::round((v - d->minimum) / d->step) * d->step,
                           d->minimum, d->maximum);
        d->value.set(v);
        return;
    }
    case TargetKind::adjustable: {
        auto const* m = static_cast<const modifier::AccessibilityAdjustable*>(target.handler);
        if (event.type == Type::input && std::isfinite(event.number) && m->onSet &&
            m->minimum <= m->maximum)
            m->onSet(std::clamp(event.number, m->minimum, m->maximum));
        return;
    }
    case TargetKind::picker: {
        auto const* d = static_cast<const PickerData*>(target.handler);
        if ((event.type == Type::select || event.type == Type::tap) && event.index >= 0 &&
            static_cast<size_t>(event.index) < d->options.size())
            d->selection.set(event.index);
        return;
    }
    case TargetKind::pager: {
        auto const* d = static_cast<const PagerData*>(target.handler);
        if (event.type == Type::select && event.index >= 0 &&
            static_cast<size_t>(event.index) < target.node->children().size())
            d->selection.set(event.index);
        return;
    }
    case TargetKind::tab: {
        auto const* d = static_cast<const TabViewData*>(target.handler);
        if (event.type == Type::tap && target.index >= 0 &&
            static_cast<size_t>(target.index) < d->tabs.size())
            d->selection.set(d->tabs[static_cast<size_t>(target.index)].value);
        return;
    }
    case TargetKind::back: {
        auto const* d = static_cast<const NavigationStackData*>(target.handler);
        if (d->depth > 0 && d->popTo)
            d->popTo(d->depth - 1);
        return;
    }
    case TargetKind::alertButton: {
        if (event.type != Type::tap)
            return;
        auto const& p = *target.presentation;
        auto action = p.buttons[static_cast<size_t>(target.index)].action;
        dismiss(p);
        if (action)
            action();
        return;
    }
    case TargetKind::dismiss: {
        auto const& p = *target.presentation;
        if (event.type == Type::dismiss) {
            dismiss(p);
        } else if (event.type == Type::detent && p.options.detents.size() > 1) {
            if (auto* box = memory.slots.peek(mixIdentity(p.identity, identityStep::slot))) {
                if (box->type == &stateTypeTag<SheetDetent>) {
                    static_cast<StateBox<SheetDetent>*>(box)->value =
                        event.index == 0 ? SheetDetent::medium : SheetDetent::large;
                    box->markChanged();
                }
            }
        }
        return;
    }
    case TargetKind::media: {
        auto const* d = static_cast<const AudioData*>(target.handler);
        auto const kind = mediaEventKind(event.key);
        if (event.type != Type::media || !kind || !d->onEvent)
            return;
        d->onEvent(MediaEvent{*kind, event.number, event.duration, event.command, event.text});
        return;
    }
    case TargetKind::scroll: {
        auto const* m = static_cast<const modifier::OnScroll*>(target.handler);
        if (event.type == Type::scroll && m->action)
            m->action(event.number, event.location.y);
        return;
    }
    case TargetKind::geometry: {
        if (event.type != Type::resize)
            return;
        auto* box = memory.slots.peek(mixIdentity(target.node->identity(), identityStep::geometry));
        if (box && box->type == &stateTypeTag<Size>) {
            auto& size = static_cast<StateBox<Size>*>(box)->value;
            Size const measured{std::max(0.0, event.location.x), std::max(0.0, event.location.y)};
            if (!(size == measured)) {
                size = measured;
                box->markChanged();
            }
        }
        return;
    }
    }
}

void Window::Impl::handleKey(const PageEvent& event) {
    int const top = frame->topModalLayer();
    for (auto const& s : frame->shortcuts) {
        if (s.layer == top && s.modifiers == event.modifiers && sameKey(s.key, event.key)) {
            auto it = frame->targets.find(s.target);
            if (it != frame->targets.end() && it->second.enabled) {
                PageEvent tap;
                tap.type = PageEvent::Type::tap;
                runTarget(it->second, tap);
                return;
            }
        }
    }
    for (auto const& h : frame->keyHandlers) {
        if (h.layer == top && sameKey(h.key, event.key) && h.handler->action && h.handler->action())
            return;
    }
    // Escape closes the top sheet or dialog; without one, it pops a pushed page as the back
    // button does, unless it was pressed in a text field: a page popped takes what was typed on
    // it along.
    if (event.key == "Escape") {
        if (!frame->presentations.empty())
            cancel(frame->presentations.back());
        else if (!event.flag)
            goBack();
    }
}

bool Window::Impl::dispatch(const PageEvent& event) {
    acknowledged = std::max(acknowledged, event.sequence);
    // What the handler changes decides what is built again: an event whose handler changed
    // view state and nothing else the window hears of (the model, work of the window's queue)
    // rebuilds only the views of that state; one that changed nothing the window heard of
    // may have changed anything, and builds the whole frame. Scroll reports come every frame
    // while a list scrolls; they rebuild only when their handler changes state.
    heardAll = false;
    heardState = false;
    struct Afterwards {
        Impl& window;
        bool scrolling;
        ~Afterwards() {
            if (!scrolling && !window.heardState && !window.heardAll)
                window.setNeedsUpdate();
        }
    } const afterwards{*this, event.type == PageEvent::Type::scroll};
    if (!frame)
        return false;
    try {
        using Type = PageEvent::Type;
        switch (event.type) {
        case Type::preferences:
            browserReduce = event.flag;
            return true;
        case Type::key:
            // A key stands for the control it activates: the same key with the same
            // modifiers.
            if (!admits(event, std::hash<std::string>{}(event.key) ^
                                   static_cast<std::uint64_t>(event.modifiers)))
                return false;
            handleKey(event);
            return true;
        case Type::back:
            return goBack();
        default:
            break;
        }
        auto it = frame->targets.find(event.target);
        if (it == frame->targets.end())
            return false;
        Target const target = it->second;
        // Measurements, scroll and media reports describe the page, whatever covers or
        // disables it.
        bool const measuring = target.kind == TargetKind::geometry ||
                               target.kind == TargetKind::media ||
                               target.kind == TargetKind::scroll;
        if (!target.enabled && !measuring)
            return false;
        if (target.layer < frame->topModalLayer() && !measuring)
            return false;
        bool const activates = event.type == Type::tap || event.type == Type::submit ||
                               (event.type == Type::select && target.kind == TargetKind::picker);
        if (activates && !admits(event, event.target))
            return false;
        runTarget(target, event);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Window::Window(MainQueue& queue, RootView root) : Window(queue, std::move(root), Options{}) {
}

Window::Window(MainQueue& queue, RootView root, Options options)
    : m_impl(std::make_shared<Impl>(queue, std::move(root), options)) {
    std::weak_ptr<Impl> weak = m_impl;
    m_impl->link = std::make_shared<UpdateLink>(
        [weak] {
            if (auto self = weak.lock())
                self->setNeedsUpdate();
        },
        [weak](const StateBoxBase& box) {
            if (auto self = weak.lock())
                self->stateChanged(box);
        });
    m_impl->windowQueue = std::make_unique<WindowQueue>(queue, m_impl->link);
    m_impl->commands = std::make_shared<PageCommandQueue>(m_impl->link);
    liveWindows().push_back(m_impl.get());
}

Window::~Window() {
    auto& windows = liveWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), m_impl.get()), windows.end());
    m_impl->settleTimer.cancel();
    m_impl->link->disconnect();
    // Timers held by view slots stop with the slots, which may point into the model.
    m_impl->frame.reset();
    m_impl->memory = BuildMemory{};
    // Then the root with the model: its workers are joined while the queue they post to is
    // still there.
    m_impl->root = nullptr;
}

void Window::setRoot(RootView root) {
    m_impl->root = std::move(root);
    setNeedsUpdate();
}

MainQueue& Window::queue() {
    return *m_impl->windowQueue;
}
PageActions Window::page() {
    return PageActions(m_impl->commands);
}
const std::shared_ptr<MediaStore>& Window::media() const {
    return m_impl->media;
}
void Window::setNeedsUpdate() {
    m_impl->setNeedsUpdate();
}
void Window::update() {
    m_impl->update();
}
bool Window::dispatch(const PageEvent& event) {
    return m_impl->dispatch(event);
}

void Window::setEnvironment(Environment environment) {
    m_impl->environment = std::move(environment);
    setNeedsUpdate();
}

void Window::setAppReducesMotion(bool on) {
    m_impl->appReduce = on;
    setNeedsUpdate();
}

bool Window::hasFrame() const {
    return m_impl->frame != nullptr;
}
const Frame& Window::frame() const {
    return *m_impl->frame;
}

WindowUpdate Window::snapshot() {
    if (!m_impl->tree)
        m_impl->update();
    WindowUpdate u;
    u.reset = true;
    if (m_impl->tree)
        u.html = m_impl->tree->html();
    if (m_impl->frame)
        u.historyDepth = m_impl->frame->historyDepth;
    u.acknowledged = m_impl->acknowledged;
    return u;
}

void Window::onUpdate(std::function<void(const WindowUpdate&)> sink) {
    m_impl->sink = std::move(sink);
}

void withAnimation(const Animation& animation, const std::function<void()>& change) {
    if (change)
        change();
    for (auto* window : liveWindows()) {
        window->transaction = animation;
        window->setNeedsUpdate();
    }
}

} // namespace qb::ui
