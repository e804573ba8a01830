#include "ui/testing/TestHost.h"

#include "ui/Image.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/ShapeView.h"
#include "ui/render/Frame.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/render/Identity.h"

#include <functional>

namespace qb::ui {

using namespace modifier;

namespace {

// Children and the views held by modifiers, in drawing order.
void forEachChild(const Node& node, const std::function<void(const Node&)>& visit) {
    for (auto const& m : node.modifiers()) {
        if (auto const* b = std::get_if<Background>(&m))
            visit(*b->view);
    }
    for (auto const& child : node.children())
        visit(child);
    for (auto const& m : node.modifiers()) {
        if (auto const* o = std::get_if<Overlay>(&m))
            visit(*o->view);
        else if (auto const* s = std::get_if<SafeAreaBar>(&m))
            visit(*s->content);
        else if (auto const* a = std::get_if<TabBottomAccessory>(&m))
            visit(*a->content);
    }
    if (node.kind() == NodeKind::navigationStack) {
        for (auto const& [placement, item] : node.dataAs<NavigationStackData>().toolbar)
            visit(*item);
    }
}

bool hasTrait(const Node& node, AccessibilityTrait trait) {
    bool on = false;
    for (auto const& m : node.modifiers()) {
        if (auto const* t = std::get_if<AccessibilityTraits>(&m)) {
            if (has(t->add, trait))
                on = true;
            if (has(t->remove, trait))
                on = false;
        }
    }
    return on;
}

Role roleOf(const Node& node) {
    if (hasTrait(node, AccessibilityTrait::header))
        return Role::heading;
    if (hasTrait(node, AccessibilityTrait::button))
        return Role::button;
    if (hasTrait(node, AccessibilityTrait::image))
        return Role::image;
    switch (node.kind()) {
    case NodeKind::text:
        return Role::text;
    case NodeKind::image:
        return Role::image;
    case NodeKind::button:
        return Role::button;
    case NodeKind::textField:
        return Role::textField;
    case NodeKind::toggle:
        return Role::toggle;
    case NodeKind::slider:
        return Role::slider;
    case NodeKind::picker:
        return Role::picker;
    case NodeKind::progress:
        return Role::progress;
    case NodeKind::link:
        return Role::link;
    case NodeKind::list:
        return Role::list;
    case NodeKind::tabView:
        return Role::tabView;
    case NodeKind::navigationStack:
        return Role::navigationStack;
    case NodeKind::empty:
        return Role::none;
    default:
        return Role::container;
    }
}

void collectText(const Node& node, std::string& out) {
    if (node.kind() == NodeKind::text) {
        if (!out.empty())
            out += ' ';
        out += node.text();
        return;
    }
    forEachChild(node, [&](const Node& child) { collectText(child, out); });
}

std::optional<std::string> labelOf(const Node& node) {
    if (auto const* l = node.findLast<AccessibilityLabel>())
        return l->text;
    return std::nullopt;
}

bool matches(const Node& node, const Query& q) {
    if (q.role && roleOf(node) != *q.role)
        return false;
    if (q.text && !(node.kind() == NodeKind::text && node.text() == *q.text))
        return false;
    if (q.textContains &&
        !(node.kind() == NodeKind::text && node.text().find(*q.textContains) != std::string::npos))
        return false;
    if (q.label && labelOf(node) != *q.label)
        return false;
    if (q.id) {
        auto const* id = node.findLast<Identifier>();
        if (!id || id->id != *q.id)
            return false;
    }
    if (q.identifier) {
        // The innermost, as on the page.
        auto const* identifier = node.find<AccessibilityIdentifier>();
        if (!identifier || identifier->id != *q.identifier)
            return false;
    }
    return true;
}

void search(const Node& node, std::vector<const Node*>& path, const Query& q,
            std::vector<std::vector<const Node*>>& hits, bool firstOnly) {
    if (firstOnly && !hits.empty())
        return;
    path.push_back(&node);
    if (matches(node, q))
        hits.push_back(path);
    forEachChild(node, [&](const Node& child) { search(child, path, q, hits, firstOnly); });
    path.pop_back();
}

template <typename M, typename F>
auto closest(const std::vector<const Node*>& path, F read)
    -> std::optional<decltype(read(std::declval<const M&>()))> {
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (auto const* m = (*it)->find<M>())
            return read(*m);
    }
    return std::nullopt;
}

} // namespace

Role TestNode::role() const {
    return exists() ? roleOf(node()) : Role::none;
}

std::string TestNode::text() const {
    if (!exists())
        return {};
    if (node().kind() == NodeKind::text)
        return node().text();
    std::string out;
    collectText(node(), out);
    return out;
}

std::string TestNode::label() const {
    if (!exists())
        return {};
    return labelOf(node()).value_or(text());
}

std::optional<std::string> TestNode::explicitId() const {
    if (auto const* id = exists() ? node().findLast<Identifier>() : nullptr)
        return id->id;
    return std::nullopt;
}

std::optional<ShapeStyle> TestNode::foreground() const {
    return closest<Foreground>(m_path, [](const Foreground& f) { return f.style; });
}

std::optional<Color> TestNode::tint() const {
    return closest<Tint>(m_path, [](const Tint& t) { return t.color; });
}

const Environment& TestNode::hostEnvironment() const {
    static const Environment none;
    return m_host ? m_host->m_environment : none;
}

std::optional<Color> TestNode::foregroundColor() const {
    auto const style = foreground();
    if (style && std::holds_alternative<Color>(*style))
        return std::get<Color>(*style);
    return std::nullopt;
}

Font TestNode::font() const {
    std::optional<FontWeight> weight;
    bool italic = false;
    bool digits = false;
    for (auto it = m_path.rbegin(); it != m_path.rend(); ++it) {
        for (auto const& m : (*it)->modifiers()) {
            if (auto const* f = std::get_if<FontSet>(&m)) {
                Font font = f->font;
                if (weight)
                    font = font.weight(*weight);
                if (italic)
                    font = font.italic();
                if (digits)
                    font = font.monospacedDigit();
                return font;
            }
            if (auto const* w = std::get_if<FontWeightSet>(&m); w && !weight)
                weight = w->weight;
            if (std::holds_alternative<ItalicSet>(m))
                italic = true;
            if (std::holds_alternative<MonospacedDigitSet>(m))
                digits = true;
        }
    }
    Font font = Font::system(TextStyle::body);
    if (weight)
        font = font.weight(*weight);
    if (italic)
        font = font.italic();
    if (digits)
        font = font.monospacedDigit();
    return font;
}

std::optional<std::optional<int>> TestNode::lineLimit() const {
    return closest<LineLimit>(m_path, [](const LineLimit& l) { return l.lines; });
}

double TestNode::opacity() const {
    double product = 1;
    for (auto const* n : m_path) {
        for (auto const& m : n->modifiers()) {
            if (auto const* o = std::get_if<Opacity>(&m))
                product *= o->value;
        }
    }
    return product;
}

bool TestNode::isEnabled() const {
    for (auto const* n : m_path) {
        for (auto const& m : n->modifiers()) {
            if (auto const* d = std::get_if<Disabled>(&m); d && d->value)
                return false;
        }
    }
    return exists();
}

bool TestNode::isSelected() const {
    if (!exists())
        return false;
    if (node().kind() == NodeKind::toggle)
        return node().dataAs<ToggleData>().isOn.get();
    return hasTrait(node(), AccessibilityTrait::selected);
}

bool TestNode::isHeader() const {
    return exists() && hasTrait(node(), AccessibilityTrait::header);
}

EdgeInsets TestNode::padding() const {
    EdgeInsets total;
    for (auto const* p : modifiersOf<Padding>())
        total = total + p->insets;
    return total;
}

std::optional<ShapeStyle> TestNode::backgroundFill() const {
    for (auto const* b : modifiersOf<Background>()) {
        if (b->view->kind() == NodeKind::shape) {
            if (auto const& fill = b->view->dataAs<ShapeData>().fill)
                return fill;
        }
    }
    return std::nullopt;
}

std::optional<Color> TestNode::backgroundColor() const {
    auto const fill = backgroundFill();
    if (fill && std::holds_alternative<Color>(*fill))
        return std::get<Color>(*fill);
    return std::nullopt;
}

std::optional<Shape> TestNode::backgroundShape() const {
    for (auto const* b : modifiersOf<Background>()) {
        if (b->view->kind() == NodeKind::shape)
            return b->view->dataAs<ShapeData>().shape;
    }
    return std::nullopt;
}

std::optional<std::pair<Color, double>> TestNode::border() const {
    for (auto const* o : modifiersOf<Overlay>()) {
        if (o->view->kind() != NodeKind::shape)
            continue;
        auto const& shape = o->view->dataAs<ShapeData>();
        if (shape.stroke && std::holds_alternative<Color>(*shape.stroke))
            return std::make_pair(std::get<Color>(*shape.stroke), shape.strokeStyle.width);
    }
    return std::nullopt;
}

std::optional<FrameSpec> TestNode::frame() const {
    if (auto const* f = modifier<modifier::Frame>())
        return *f;
    return std::nullopt;
}

double TestNode::scale() const {
    double s = 1;
    for (auto const* m : modifiersOf<Scale>())
        s *= m->x;
    return s;
}

std::optional<Shape> TestNode::clipShape() const {
    if (auto const* c = modifier<Clip>())
        return c->shape;
    return std::nullopt;
}

std::vector<TestNode> TestNode::children() const {
    std::vector<TestNode> out;
    if (!exists())
        return out;
    forEachChild(node(), [&](const Node& child) {
        auto path = m_path;
        path.push_back(&child);
        out.emplace_back(m_host, std::move(path));
    });
    return out;
}

TestNode TestNode::find(const Query& query) const {
    auto all = findAll(query);
    return all.empty() ? TestNode() : all.front();
}

std::vector<TestNode> TestNode::findAll(const Query& query) const {
    std::vector<TestNode> out;
    if (!exists())
        return out;
    std::vector<std::vector<const Node*>> hits;
    std::vector<const Node*> path(m_path.begin(), m_path.end() - 1);
    search(node(), path, query, hits, false);
    for (auto& h : hits)
        out.emplace_back(m_host, std::move(h));
    return out;
}

bool TestNode::send(PageEvent event, std::uint64_t target) {
    if (!m_host)
        return false;
    event.target = target;
    m_host->stamp(event);
    bool const handled = m_host->window().dispatch(event);
    m_host->update();
    return handled;
}

bool TestNode::tap(Point at) {
    // The closest tappable node on the path takes the tap, as on the page.
    for (auto it = m_path.rbegin(); it != m_path.rend(); ++it) {
        Node const& n = **it;
        auto const& mods = n.modifiers();
        for (size_t k = mods.size(); k-- > 0;) {
            if (std::holds_alternative<OnTap>(mods[k])) {
                PageEvent e;
                e.type = PageEvent::Type::tap;
                e.location = at;
                return send(e, targetId(n.identity(), k));
            }
        }
        if (n.kind() == NodeKind::button || n.kind() == NodeKind::toggle) {
            PageEvent e;
            e.type = PageEvent::Type::tap;
            e.location = at;
            return send(e, targetId(n.identity()));
        }
    }
    return false;
}

bool TestNode::type(std::string text) {
    if (!exists() || kind() != NodeKind::textField)
        return false;
    PageEvent e;
    e.type = PageEvent::Type::input;
    e.text = std::move(text);
    return send(e, targetId(node().identity()));
}

bool TestNode::submit() {
    if (!exists() || kind() != NodeKind::textField)
        return false;
    PageEvent e;
    e.type = PageEvent::Type::submit;
    return send(e, targetId(node().identity()));
}

bool TestNode::setFocused(bool focused) {
    if (!exists() || kind() != NodeKind::textField)
        return false;
    PageEvent e;
    e.type = PageEvent::Type::focus;
    e.flag = focused;
    return send(e, targetId(node().identity()));
}

bool TestNode::drag(Point from, Point to, int steps) {
    if (!exists())
        return false;
    auto const& mods = node().modifiers();
    for (size_t k = 0; k < mods.size(); ++k) {
        if (!std::holds_alternative<OnDrag>(mods[k]))
            continue;
        std::uint64_t const target = targetId(node().identity(), k);
        bool handled = true;
        int const n = std::max(1, steps);
        for (int i = 1; i <= n; ++i) {
            PageEvent e;
            e.type = PageEvent::Type::drag;
            e.phase = i == 1 ? PageEvent::Phase::began
                             : (i == n ? PageEvent::Phase::ended : PageEvent::Phase::changed);
            e.start = from;
            e.location = {from.x + (to.x - from.x) * i / n, from.y + (to.y - from.y) * i / n};
            handled = send(e, target) && handled;
            if (!exists())
                break;
        }
        return handled;
    }
    return false;
}

bool TestNode::slide(double value) {
    if (!exists() || kind() != NodeKind::slider)
        return false;
    PageEvent e;
    e.type = PageEvent::Type::input;
    e.number = value;
    return send(e, targetId(node().identity()));
}

bool TestNode::select(int index) {
    if (!exists() || (kind() != NodeKind::picker && kind() != NodeKind::pager))
        return false;
    PageEvent e;
    e.type = PageEvent::Type::select;
    e.index = index;
    return send(e, targetId(node().identity()));
}

bool TestNode::tapTab(size_t index) {
    if (!exists() || kind() != NodeKind::tabView)
        return false;
    PageEvent e;
    e.type = PageEvent::Type::tap;
    return send(e, targetId(node().identity(), index));
}

bool TestNode::tapBack() {
    if (!exists() || kind() != NodeKind::navigationStack)
        return false;
    PageEvent e;
    e.type = PageEvent::Type::tap;
    return send(e, targetId(node().identity()));
}

bool TestNode::resize(Size size) {
    if (!exists())
        return false;
    PageEvent e;
    e.type = PageEvent::Type::resize;
    e.location = {size.width, size.height};
    return send(e, targetId(node().identity()));
}

bool TestNode::scroll(double offset, double viewportHeight) {
    if (!exists())
        return false;
    auto const& mods = node().modifiers();
    for (size_t k = 0; k < mods.size(); ++k) {
        if (!std::holds_alternative<OnScroll>(mods[k]))
            continue;
        PageEvent e;
        e.type = PageEvent::Type::scroll;
        e.number = offset;
        e.location = {0, viewportHeight};
        return send(e, targetId(node().identity(), k));
    }
    return false;
}

bool TestNode::report(const MediaEvent& event) {
    if (!exists())
        return false;
    PageEvent e;
    e.type = PageEvent::Type::media;
    e.key = mediaEventName(event.kind);
    e.number = event.position;
    e.duration = event.duration;
    e.command = event.command;
    e.text = event.message;
    return send(e, targetId(node().identity()));
}

TestHost::TestHost() : TestHost(Window::Options{}) {
}

TestHost::TestHost(Window::Options options)
    : m_window(std::make_unique<Window>(
          m_queue, [this] { return m_root ? m_root() : Node(); }, options)) {
    m_window->onUpdate([this](const WindowUpdate& u) {
        for (auto const& url : u.opens)
            m_opened.push_back(url);
        for (auto const& d : u.downloads)
            m_downloads.push_back(d);
        for (auto const& s : u.scrolls)
            m_scrolls.push_back(s);
    });
}

TestHost::~TestHost() = default;

void TestHost::setReduceMotion(bool on) {
    m_window->setAppReducesMotion(on);
    update();
}

void TestHost::show(std::function<Node()> root) {
    m_root = std::move(root);
    m_window->setNeedsUpdate();
    update();
}

void TestHost::update() {
    // Updates post hooks that may change state again; settle within a bounded number of turns.
    for (int i = 0; i < 32; ++i) {
        if (m_queue.drain() == 0)
            break;
    }
}

void TestHost::advance(std::chrono::steady_clock::duration by) {
    m_queue.advance(by);
    update();
}

const ui::Frame& TestHost::frame() const {
    return m_window->frame();
}
MainQueue& TestHost::queue() {
    return m_window->queue();
}

TestNode TestHost::root() {
    if (!m_window->hasFrame())
        return {};
    return TestNode(this, {&frame().root});
}

std::vector<TestNode> TestHost::findAll(const Query& query) {
    std::vector<TestNode> out;
    if (!m_window->hasFrame())
        return out;
    std::vector<std::vector<const Node*>> hits;
    std::vector<const Node*> path;
    search(frame().root, path, query, hits, false);
    for (auto const& p : frame().presentations)
        search(p.content, path, query, hits, false);
    for (auto& h : hits)
        out.emplace_back(this, std::move(h));
    return out;
}

TestNode TestHost::find(const Query& query) {
    auto all = findAll(query);
    return all.empty() ? TestNode() : all.front();
}

TestNode TestHost::sheet(size_t index) {
    if (!m_window->hasFrame())
        return {};
    size_t seen = 0;
    for (auto const& p : frame().presentations) {
        if (p.kind != Presentation::Kind::sheet)
            continue;
        if (seen++ == index)
            return TestNode(this, {&p.content});
    }
    return {};
}

size_t TestHost::presentationCount() const {
    return m_window->hasFrame() ? frame().presentations.size() : 0;
}

std::vector<std::string> TestHost::alertTexts() const {
    std::vector<std::string> out;
    if (!m_window->hasFrame() || frame().presentations.empty())
        return out;
    auto const& p = frame().presentations.back();
    if (p.kind == Presentation::Kind::sheet)
        return out;
    out.push_back(p.title);
    out.push_back(p.message);
    for (auto const& b : p.buttons)
        out.push_back(b.label);
    return out;
}

bool TestHost::tapAlertButton(const std::string& label) {
    if (!m_window->hasFrame() || frame().presentations.empty())
        return false;
    auto const& p = frame().presentations.back();
    for (size_t i = 0; i < p.buttons.size(); ++i) {
        if (p.buttons[i].label != label)
            continue;
        PageEvent e;
        e.type = PageEvent::Type::tap;
        e.target = targetId(p.identity, i);
        stamp(e);
        bool const handled = m_window->dispatch(e);
        update();
        return handled;
    }
    return false;
}

bool TestHost::pressKey(std::string key, KeyModifiers modifiers) {
    PageEvent e;
    e.type = PageEvent::Type::key;
    e.key = std::move(key);
    e.modifiers = modifiers;
    stamp(e);
    bool const handled = m_window->dispatch(e);
    update();
    return handled;
}

bool TestHost::back() {
    PageEvent e;
    e.type = PageEvent::Type::back;
    stamp(e);
    bool const handled = m_window->dispatch(e);
    update();
    return handled;
}

bool TestHost::dismissTopmost() {
    if (!m_window->hasFrame() || frame().presentations.empty())
        return false;
    PageEvent e;
    e.type = PageEvent::Type::dismiss;
    e.target = targetId(frame().presentations.back().identity);
    stamp(e);
    bool const handled = m_window->dispatch(e);
    update();
    return handled;
}

void TestHost::stamp(PageEvent& event) {
    event.sequence = ++m_sequence;
    event.seen = m_heldAnswers.value_or(event.sequence - 1);
}

void TestHost::holdAnswers() {
    m_heldAnswers = m_sequence;
}

void TestHost::answersArrive() {
    m_heldAnswers.reset();
}

size_t TestHost::navigationDepth() const {
    return m_window->hasFrame() ? frame().navigationDepth : 0;
}

size_t TestHost::historyDepth() const {
    return m_window->hasFrame() ? frame().historyDepth : 0;
}

std::vector<std::string> TestHost::takeOpenedUrls() {
    return std::exchange(m_opened, {});
}
std::vector<PageCommand> TestHost::takeDownloads() {
    return std::exchange(m_downloads, {});
}
std::vector<WindowUpdate::Scroll> TestHost::takeScrolls() {
    return std::exchange(m_scrolls, {});
}

std::string TestHost::html() {
    if (!m_window->hasFrame())
        return {};
    return HtmlRenderer(frame()).render()->html();
}

} // namespace qb::ui
