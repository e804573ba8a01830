#include "platform/audio/MediaEvent.h"
#include "ui/Audio.h"
#include "ui/Controls.h"
#include "ui/Navigation.h"
#include "ui/PageEvent.h"
#include "ui/WindowImpl.h"
#include "ui/render/Frame.h"
#include "ui/render/Identity.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <variant>

// Events from the page: each reaches the handler of its target, or the window's own keys and
// Back, unless something covers or disables what it is addressed to.

namespace qb::ui {

namespace {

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

// Measurements, scroll and media reports describe the page, whatever covers or disables it.
bool reportsPage(const TargetHandler& handler) {
    return std::holds_alternative<MeasuredTarget>(handler) ||
           std::holds_alternative<const AudioData*>(handler) ||
           std::holds_alternative<const modifier::OnScroll*>(handler);
}

// Runs an event at its target: one overload for each kind of handler, so that a kind added to
// TargetHandler without one here does not compile.
struct TargetRunner {
    using Type = PageEvent::Type;

    Window::Impl& window;
    const Target& target;
    const PageEvent& event;

    void operator()(const modifier::OnTap* m) const {
        if (event.type == Type::tap && m->action)
            m->action(event.location);
    }
    void operator()(const modifier::OnDrag* m) const {
        if (event.type != Type::drag)
            return;
        DragValue value{event.start, event.location};
        if (event.phase == PageEvent::Phase::ended) {
            if (m->ended)
                m->ended(value);
        } else if (m->changed) {
            m->changed(value);
        }
    }
    void operator()(const modifier::OnScroll* m) const {
        if (event.type == Type::scroll && m->action)
            m->action(event.number, event.location.y);
    }
    void operator()(const modifier::AccessibilityAdjustable* m) const {
        if (event.type == Type::input && std::isfinite(event.number) && m->onSet &&
            m->minimum <= m->maximum)
            m->onSet(std::clamp(event.number, m->minimum, m->maximum));
    }
    void operator()(const ButtonData* d) const {
        if (event.type == Type::tap && d->action)
            d->action();
    }
    void operator()(const TextFieldData* d) const {
        if (event.type == Type::input) {
            d->text.set(event.text);
        } else if (event.type == Type::edit) {
            // An edit of another text than the program's (it changed the text meanwhile) is
            // dropped: the page then shows the program's text once it has the answer.
            if (auto edited = applyTextEdit(d->text.get(), event.edit))
                d->text.set(std::move(*edited));
        } else if (event.type == Type::focus) {
            if (auto const* f = target.node->find<modifier::Focused>())
                f->isFocused.set(event.flag);
        } else if (event.type == Type::submit && target.submit && target.submit->action) {
            target.submit->action();
        }
    }
    void operator()(const ToggleData* d) const {
        if (event.type == Type::tap)
            d->isOn.set(!d->isOn.get());
    }
    void operator()(const SliderData* d) const {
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
    }
    void operator()(const PickerData* d) const {
        if ((event.type == Type::select || event.type == Type::tap) && event.index >= 0 &&
            static_cast<size_t>(event.index) < d->options.size())
            d->selection.set(event.index);
    }
    void operator()(const PagerData* d) const {
        if (event.type == Type::select && event.index >= 0 &&
            static_cast<size_t>(event.index) < target.node->children().size())
            d->selection.set(event.index);
    }
    void operator()(const AudioData* d) const {
        auto const kind = mediaEventKind(event.key);
        if (event.type != Type::media || !kind || !d->onEvent)
            return;
        d->onEvent(MediaEvent{*kind, event.number, event.duration, event.command, event.text});
    }
    void operator()(const NavigationStackData* d) const {
        if (d->depth > 0 && d->popTo)
            d->popTo(d->depth - 1);
    }
    void operator()(TabTarget tab) const {
        if (event.type == Type::tap && tab.index < tab.tabs->tabs.size())
            tab.tabs->selection.set(tab.tabs->tabs[tab.index].value);
    }
    void operator()(PresentationTarget shown) const {
        auto const& p = *shown.presentation;
        if (event.type == Type::dismiss) {
            window.dismiss(p);
        } else if (event.type == Type::detent && p.options.detents.size() > 1) {
            auto* box = window.memory.slots.peek(mixIdentity(p.identity, identityStep::slot));
            if (box && box->type == &stateTypeTag<SheetDetent>) {
                static_cast<StateBox<SheetDetent>*>(box)->value =
                    event.index == 0 ? SheetDetent::medium : SheetDetent::large;
                box->markChanged();
            }
        }
    }
    void operator()(AlertButtonTarget button) const {
        if (event.type != Type::tap)
            return;
        auto const& p = *button.presentation;
        auto action = p.buttons[button.index].action;
        window.dismiss(p);
        if (action)
            action();
    }
    void operator()(MeasuredTarget) const {
        if (event.type != Type::resize)
            return;
        auto* box =
            window.memory.slots.peek(mixIdentity(target.node->identity(), identityStep::geometry));
        if (box && box->type == &stateTypeTag<Size>) {
            auto& size = static_cast<StateBox<Size>*>(box)->value;
            Size const measured{std::max(0.0, event.location.x), std::max(0.0, event.location.y)};
            if (!(size == measured)) {
                size = measured;
                box->markChanged();
            }
        }
    }
};

} // namespace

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
    std::visit(TargetRunner{*this, target, event}, target.handler);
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
        bool const measuring = reportsPage(target.handler);
        if (!target.enabled && !measuring)
            return false;
        if (target.layer < frame->topModalLayer() && !measuring)
            return false;
        bool const activates = event.type == Type::tap || event.type == Type::submit ||
                               (event.type == Type::select &&
                                std::holds_alternative<const PickerData*>(target.handler));
        if (activates && !admits(event, event.target))
            return false;
        runTarget(target, event);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace qb::ui
