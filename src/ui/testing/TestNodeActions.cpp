#include "ui/Modifiers.h"
#include "ui/render/Identity.h"
#include "ui/testing/TestHost.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

// Input sent to a node through the window, as the page would send it.

namespace qb::ui {

using namespace modifier;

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

bool TestNode::edit(TextEdit change) {
    if (!exists() || kind() != NodeKind::textField)
        return false;
    PageEvent e;
    e.type = PageEvent::Type::edit;
    e.edit = std::move(change);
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
    if (!exists())
        return false;
    PageEvent e;
    e.type = PageEvent::Type::input;
    e.number = value;
    if (kind() == NodeKind::slider)
        return send(e, targetId(node().identity()));
    // A view made adjustable takes the value as the page's arrow keys send it.
    auto const& mods = node().modifiers();
    for (size_t k = 0; k < mods.size(); ++k) {
        if (std::holds_alternative<AccessibilityAdjustable>(mods[k]))
            return send(e, targetId(node().identity(), k));
    }
    return false;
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

} // namespace qb::ui
