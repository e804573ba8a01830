#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace qb::ui {

class StateBoxBase;

// Tells a window that something it shows has changed. Shared with the state it hands out, so
// state that outlives its window (a late timer, a captured handle) changes nothing on screen.
class UpdateLink {
public:
    explicit UpdateLink(std::function<void()> onChange,
                        std::function<void(const StateBoxBase&)> onStateChange = {})
        : m_onChange(std::move(onChange)), m_onStateChange(std::move(onStateChange)) {}
    // Anything may have changed.
    void notify() const {
        if (m_onChange)
            m_onChange();
    }
    // One view's state changed and nothing else: the window may rebuild only the views that
    // read it.
    void notifyState(const StateBoxBase& box) const {
        if (m_onStateChange)
            m_onStateChange(box);
        else
            notify();
    }
    void disconnect() {
        m_onChange = nullptr;
        m_onStateChange = nullptr;
    }

private:
    std::function<void()> m_onChange;
    std::function<void(const StateBoxBase&)> m_onStateChange;
};

// A two-way reference to a value owned elsewhere: view state or a field of the model.
template <typename T>
class Binding {
public:
    Binding() = default;
    Binding(std::function<T()> get, std::function<void(T)> set)
        : m_get(std::move(get)), m_set(std::move(set)) {}

    // A binding that always reads `value` and ignores writes.
    static Binding constant(T value) {
        return Binding([value] { return value; }, [](T) {});
    }

    T get() const { return m_get ? m_get() : T{}; }
    void set(T value) const {
        if (m_set)
            m_set(std::move(value));
    }
    explicit operator bool() const { return static_cast<bool>(m_get); }

    // A binding to a part of this value: `read` takes the part out, `write` puts it back.
    template <typename U>
    Binding<U> project(std::function<U(const T&)> read, std::function<void(T&, U)> write) const {
        auto self = *this;
        return Binding<U>([self, read] { return read(self.get()); },
                          [self, write](U part) {
                              T whole = self.get();
                              write(whole, std::move(part));
                              self.set(std::move(whole));
                          });
    }

private:
    std::function<T()> m_get;
    std::function<void(T)> m_set;
};

class StateBoxBase {
public:
    virtual ~StateBoxBase() = default;
    // Counts changes, so a window can tell whether a view it kept from the last frame still
    // shows this value.
    void markChanged() { ++version; }
    const void* type = nullptr;
    std::uint64_t version = 0;
};

template <typename T>
inline constexpr char stateTypeTag = 0;

template <typename T>
class StateBox final : public StateBoxBase {
public:
    StateBox(T initial, std::shared_ptr<UpdateLink> link)
        : value(std::move(initial)), m_link(std::move(link)) {
        type = &stateTypeTag<T>;
    }
    void changed() {
        markChanged();
        if (m_link)
            m_link->notifyState(*this);
    }
    T value;

private:
    std::shared_ptr<UpdateLink> m_link;
};

// A view's own state, kept in a slot for its identity while it is on screen. Handles are cheap
// copies that closures may capture; setting the value asks the window to update.
template <typename T>
class State {
public:
    State() = default;
    explicit State(std::shared_ptr<StateBox<T>> box) : m_box(std::move(box)) {}

    const T& get() const { return m_box->value; }
    const T& operator*() const { return m_box->value; }
    const T* operator->() const { return &m_box->value; }

    void set(T value) const {
        if constexpr (std::equality_comparable<T>) {
            if (m_box->value == value)
                return;
        }
        m_box->value = std::move(value);
        m_box->changed();
    }

    // Changes the value in place.
    template <typename F>
    void update(F&& change) const {
        std::forward<F>(change)(m_box->value);
        m_box->changed();
    }

    Binding<T> binding() const {
        auto box = m_box;
        return Binding<T>([box] { return box->value; },
                          [self = *this](T v) { self.set(std::move(v)); });
    }

private:
    std::shared_ptr<StateBox<T>> m_box;
};

} // namespace qb::ui
