#include "ui/Window.h"

#include "platform/MainQueue.h"
#include "platform/audio/MediaStore.h"
#include "ui/WindowImpl.h"
#include "ui/WindowQueues.h"
#include "ui/render/FrameBuilder.h"
#include "ui/render/HtmlRenderer.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qb::ui {

using Clock = std::chrono::steady_clock;

namespace {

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

} // namespace

void Window::Impl::update() {
    if (updating)
        return;
    updatePosted = false;
    updating = true;
    std::vector<std::function<void()>> hooks;
    try {
        FrameBuilder::Services services;
        services.queue = windowQueue.get();
        services.quietQueue = &queue;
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
