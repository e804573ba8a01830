#pragma once

#include "platform/ManualMainQueue.h"
#include "platform/audio/MediaEvent.h"
#include "ui/Controls.h"
#include "ui/Environment.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "ui/TextEdit.h"
#include "ui/Window.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qb::ui {

struct Frame;
class TestHost;

// What a node is to the learner, as assistive technology would name it.
enum class Role : std::uint8_t {
    none,
    text,
    heading,
    image,
    button,
    textField,
    toggle,
    slider,
    picker,
    progress,
    link,
    list,
    tabView,
    navigationStack,
    container,
};

// How to find a node: every field that is set must match.
struct Query {
    std::optional<std::string> text{};         // a text node's whole text
    std::optional<std::string> textContains{}; // part of a text node's text
    std::optional<std::string> label{};        // accessibility label
    std::optional<std::string> id{};           // explicit id
    std::optional<std::string> identifier{};   // accessibility identifier
    std::optional<Role> role{};

    Query withRole(Role r) const {
        Query q = *this;
        q.role = r;
        return q;
    }
};
inline Query byText(std::string text) {
    return Query{.text = std::move(text)};
}
inline Query byTextContaining(std::string part) {
    return Query{.textContains = std::move(part)};
}
inline Query byLabel(std::string label) {
    return Query{.label = std::move(label)};
}
inline Query byId(std::string id) {
    return Query{.id = std::move(id)};
}
inline Query byIdentifier(std::string identifier) {
    return Query{.identifier = std::move(identifier)};
}
inline Query byRole(Role role) {
    return Query{.role = role};
}

// A node of the host's current frame with the path that leads to it, so attributes that pass
// down the tree can be read as the page resolves them. Valid until the next update.
class TestNode {
public:
    TestNode() = default;
    TestNode(TestHost* host, std::vector<const Node*> path)
        : m_host(host), m_path(std::move(path)) {}

    bool exists() const { return !m_path.empty(); }
    explicit operator bool() const { return exists(); }
    const Node& node() const { return *m_path.back(); }
    NodeKind kind() const { return node().kind(); }
    Role role() const;

    // A text node's text; for any other node, the texts inside it joined by spaces.
    std::string text() const;
    // The accessibility label, or the text when none is set.
    std::string label() const;
    std::optional<std::string> explicitId() const;

    // Resolved as the page draws it: the closest setting on the node or an ancestor.
    std::optional<ShapeStyle> foreground() const;
    std::optional<Color> foregroundColor() const;
    std::optional<Color> tint() const;
    Font font() const;
    std::optional<std::optional<int>> lineLimit() const;
    // The product of the opacities of the node and its ancestors.
    double opacity() const;
    bool isEnabled() const;
    bool isSelected() const;
    bool isHeader() const;

    // The node's own modifiers, as set on it.
    EdgeInsets padding() const;
    std::optional<ShapeStyle> backgroundFill() const;
    std::optional<Color> backgroundColor() const;
    std::optional<Shape> backgroundShape() const;
    // The inner border drawn over the node (from an overlay of a stroked shape).
    std::optional<std::pair<Color, double>> border() const;
    std::optional<FrameSpec> frame() const;
    double scale() const;
    std::optional<Shape> clipShape() const;
    // The environment value the node sees: the innermost setting on it or an ancestor, else the
    // host's, else the key's default.
    template <EnvironmentKey K>
    typename K::Value environment() const {
        for (auto it = m_path.rbegin(); it != m_path.rend(); ++it) {
            for (auto const& m : (*it)->modifiers()) {
                auto const* set = std::get_if<modifier::EnvironmentValue>(&m);
                if (set && set->key == &environmentKeyTag<K>)
                    return *static_cast<const typename K::Value*>(set->value.get());
            }
        }
        return hostEnvironment().template get<K>();
    }
    template <typename M>
    const M* modifier() const {
        return exists() ? node().find<M>() : nullptr;
    }
    template <typename M>
    std::vector<const M*> modifiersOf() const {
        std::vector<const M*> out;
        if (exists()) {
            for (auto const& m : node().modifiers()) {
                if (auto const* hit = std::get_if<M>(&m))
                    out.push_back(hit);
            }
        }
        return out;
    }
    template <typename D>
    const D& data() const {
        return node().dataAs<D>();
    }

    std::vector<TestNode> children() const;
    TestNode find(const Query& query) const;
    std::vector<TestNode> findAll(const Query& query) const;

    // Input, sent through the window as the page would send it; each returns whether a
    // handler took it. The host updates afterwards.
    bool tap(Point at = {});
    bool type(std::string text);
    // A change to the field's text as an editor on the page sends it.
    bool edit(TextEdit change);
    bool submit();
    bool setFocused(bool focused);
    bool drag(Point from, Point to, int steps = 4);
    // A slider, or a view made adjustable, set to `value`.
    bool slide(double value);
    bool select(int index);
    // A tab view's tab, or a navigation stack's back button.
    bool tapTab(size_t index);
    bool tapBack();
    // Reports the size the page measured for a geometry reader or canvas.
    bool resize(Size size);
    // Reports what the page's audio element did, as the page script would.
    bool report(const MediaEvent& event);
    // Reports a scrolling view's offset and visible height (a node with onScroll).
    bool scroll(double offset, double viewportHeight);

private:
    friend class TestHost;
    bool send(PageEvent event, std::uint64_t target);
    const Environment& hostEnvironment() const;
    TestHost* m_host = nullptr;
    std::vector<const Node*> m_path;
};

// Builds views without a browser: a window on a manual main queue whose frames tests query and
// drive. Time moves only when the test advances it.
class TestHost {
public:
    TestHost();
    explicit TestHost(Window::Options options);
    ~TestHost();

    template <EnvironmentKey K>
    void setEnvironment(typename K::Value value) {
        m_environment = m_environment.with<K>(std::move(value));
        window().setEnvironment(m_environment);
        update();
    }
    void setReduceMotion(bool on);

    // Shows the view built by `root`, rebuilt on every update.
    void show(std::function<Node()> root);
    // Runs pending work and updates until nothing changes.
    void update();
    // Moves the virtual clock, firing due timers, then updates.
    void advance(std::chrono::steady_clock::duration by);

    TestNode root();
    TestNode find(const Query& query);
    std::vector<TestNode> findAll(const Query& query);
    bool contains(const Query& query) { return find(query).exists(); }
    // The content of an open sheet (0 = the first presented), or nothing.
    TestNode sheet(size_t index = 0);
    size_t presentationCount() const;
    // The title, message and button labels of the topmost alert or dialog.
    std::vector<std::string> alertTexts() const;
    bool tapAlertButton(const std::string& label);

    bool pressKey(std::string key, KeyModifiers modifiers = KeyModifiers::none);
    // The browser's back button.
    bool back();
    // Dismisses the topmost sheet or dialog as a swipe or a click outside it would.
    bool dismissTopmost();
    size_t navigationDepth() const;
    // The Back steps the page keeps history entries for (pages, sheets and their pages).
    size_t historyDepth() const;

    // What views asked of the page since the last call.
    std::vector<std::string> takeOpenedUrls();
    std::vector<PageCommand> takeDownloads();
    std::vector<WindowUpdate::Scroll> takeScrolls();
    // The page's markup of the current frame.
    std::string html();

    ManualMainQueue& mainQueue() { return m_queue; }
    MainQueue& queue();
    Window& window() { return *m_window; }
    const Frame& frame() const;
    // Numbers an event as the page would, with the answers the page had applied: all earlier
    // events' unless answers are held.
    void stamp(PageEvent& event);
    // Until answersArrive(), events carry the answers seen so far only, as from a page whose
    // updates are still on their way: a control activated twice in that time acts once.
    void holdAnswers();
    void answersArrive();

private:
    friend class TestNode;
    ManualMainQueue m_queue;
    std::unique_ptr<Window> m_window;
    std::function<Node()> m_root;
    Environment m_environment;
    std::vector<std::string> m_opened;
    std::vector<PageCommand> m_downloads;
    std::vector<WindowUpdate::Scroll> m_scrolls;
    std::string m_lastHtml;
    std::uint64_t m_sequence = 0;
    std::optional<std::uint64_t> m_heldAnswers;
};

} // namespace qb::ui
