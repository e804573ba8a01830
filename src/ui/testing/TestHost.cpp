#include "ui/testing/TestHost.h"

#include "ui/render/Frame.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/render/Identity.h"
#include "ui/testing/TestQueries.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qb::ui {

using namespace testqueries;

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
