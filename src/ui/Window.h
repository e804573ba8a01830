#pragma once

#include "ui/Animation.h"
#include "ui/Environment.h"
#include "ui/Node.h"
#include "ui/PageActions.h"
#include "ui/PageEvent.h"
#include "ui/render/FrameDiff.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qb {
class MainQueue;
class MediaStore;
} // namespace qb

namespace qb::ui {

struct Frame;
struct Exit;

// What changed on the page since the last update, ready to be sent.
struct WindowUpdate {
    struct Scroll {
        std::uint64_t element = 0;
        std::optional<UnitPoint> anchor;
        bool animated = true;
    };
    struct Leaving {
        std::uint64_t element = 0;
        Transition transition;
        std::string timing;
    };

    bool reset = false;
    std::string html; // with reset: the whole page
    std::vector<PatchOp> ops;
    std::vector<Leaving> exits;
    std::vector<Scroll> scrolls;
    std::vector<std::string> opens;
    std::vector<PageCommand> downloads;
    // How many history entries the page keeps for the window's Back steps.
    size_t historyDepth = 0;
    // Elements (navigation stacks, tab views) that show a kept page or tab again: the page
    // gives back the scroll offsets their content had when it left.
    std::vector<std::uint64_t> returning;
    std::uint64_t acknowledged = 0;
    std::string transaction; // timing of a withAnimation() change, applied to the whole page

    bool changesPage() const {
        return reset || !ops.empty() || !exits.empty() || !scrolls.empty() || !opens.empty() ||
               !downloads.empty() || !returning.empty();
    }
};

// One window of the app: it builds the root view after every main-queue turn that changed
// something, compares the result with the last frame and hands the differences to the page.
// Events from the page come back through dispatch(). Main thread only.
class Window {
public:
    using RootView = std::function<Node()>;
    struct Options {
        bool renderHtml = true; // the test host reads frames and may skip the page
        // Views with unchanged inputs keep the last frame's subtree instead of being built.
        bool reuseViews = true;
    };

    Window(MainQueue& queue, RootView root);
    Window(MainQueue& queue, RootView root, Options options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Replaces the root view; the next update builds it.
    void setRoot(RootView root);

    // The queue views and models should use: a task run through it updates the window after.
    MainQueue& queue();
    PageActions page();
    // The media this window's page may fetch (audio for its audio elements).
    const std::shared_ptr<MediaStore>& media() const;

    // Asks for an update in a later turn; calls within one turn make one update.
    void setNeedsUpdate();
    // Builds, compares and sends now.
    void update();
    // Runs the handler the event is addressed to; false when it reached none (gone, disabled,
    // or below an open sheet or alert).
    bool dispatch(const PageEvent& event);

    // The environment every view starts from.
    void setEnvironment(Environment environment);
    // Reduce motion is on when the browser asks for it or the app sets it.
    void setAppReducesMotion(bool on);

    bool hasFrame() const;
    const Frame& frame() const;
    // The whole current page, for a page that has just connected.
    WindowUpdate snapshot();
    // Receives every update that changes the page or acknowledges events.
    void onUpdate(std::function<void(const WindowUpdate&)> sink);

    struct Impl;

private:
    std::shared_ptr<Impl> m_impl;
};

// Runs `change`; what it changes animates on the page with `animation`.
void withAnimation(const Animation& animation, const std::function<void()>& change);

} // namespace qb::ui
