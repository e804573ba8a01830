// Lifecycle: hooks that run when a view comes or goes, when a watched value changes, and on a
// timer. Only the frame's build takes them; the page shows nothing of them.
#include "platform/MainQueue.h"
#include "ui/Modifiers.h"
#include "ui/render/FrameBuilderParts.h"
#include "ui/render/modifiers/ModifierVisits.h"

#include <functional>
#include <memory>
#include <utility>

namespace qb::ui {

using namespace buildparts;
using namespace modifier;

void ModifierScan::operator()(OnAppear&) {
    b.noteLifecycle(m_node, m_identity);
}

void ModifierScan::operator()(OnDisappear&) {
    b.noteLifecycle(m_node, m_identity);
}

// The action runs after the frame when the value differs from the one the last frame saw.
void ModifierScan::operator()(OnChange& m) {
    auto& slot = watchSlot();
    bool const fresh = !slot;
    auto& box = boxIn<std::shared_ptr<const WatchedValue>>(slot, m.value);
    if (!fresh && box.value && m.value && !box.value->equals(*m.value)) {
        b.m_changes.push_back([action = m.action, previous = box.value, current = m.value] {
            action(*previous, *current);
        });
    }
    box.value = m.value;
}

namespace {

// A repeating timer that stops when its slot is dropped.
struct TimerSlot {
    TimerHandle handle;
    double interval = 0;
    std::shared_ptr<std::function<void()>> action;
    ~TimerSlot() { handle.cancel(); }
};

} // namespace

// The timer keeps running across frames while its interval stays; each frame's action replaces
// the one it calls.
void ModifierScan::operator()(OnTimer& m) {
    auto& box = boxIn<std::shared_ptr<TimerSlot>>(watchSlot(), nullptr);
    if (box.value && box.value->interval == m.interval) {
        *box.value->action = m.action;
        return;
    }
    auto timer = std::make_shared<TimerSlot>();
    timer->interval = m.interval;
    timer->action = std::make_shared<std::function<void()>>(m.action);
    std::weak_ptr<std::function<void()>> action = timer->action;
    double const interval = m.interval > 0.001 ? m.interval : 0.001;
    timer->handle = b.m_services.queue->scheduleRepeating(seconds(interval), [action] {
        if (auto a = action.lock(); a && *a)
            (*a)();
    });
    box.value = std::move(timer);
}

} // namespace qb::ui
