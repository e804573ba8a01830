#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qb {

// Keeps an observer registered while it lives; dropping it ends the subscription.
using ObserverToken = std::shared_ptr<std::function<void()>>;

// The observers of one model: every change of an observable field calls each of them, on the
// main thread, at once. Views use it to ask for a rebuild; the model does not know who listens.
class ModelObservers {
public:
    [[nodiscard]] ObserverToken subscribe(std::function<void()> observer) {
        auto token = std::make_shared<std::function<void()>>(std::move(observer));
        std::erase_if(m_observers, [](const auto& weak) { return weak.expired(); });
        m_observers.push_back(token);
        return token;
    }

    void notify() const {
        // A copy: an observer may subscribe or unsubscribe while it runs.
        auto observers = m_observers;
        for (const auto& weak : observers)
            if (auto observer = weak.lock())
                (*observer)();
    }

private:
    std::vector<std::weak_ptr<std::function<void()>>> m_observers;
};

// A field of the model that views observe: assigning a different value notifies the model's
// observers. Read it with get() or by calling it.
template <typename T>
class Published {
public:
    Published(const ModelObservers& observers, T initial)
        : m_observers(&observers), m_value(std::move(initial)) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& get() const { return m_value; }
    const T& operator()() const { return m_value; }
    // Counts the changes: a value worked out from this one can be kept while it stays.
    std::uint64_t revision() const { return m_revision; }

    void set(T value) {
        if constexpr (std::equality_comparable<T>) {
            if (m_value == value)
                return;
        }
        m_value = std::move(value);
        ++m_revision;
        m_observers->notify();
    }

    // Changes the value in place and notifies.
    template <typename F>
    void update(F&& change) {
        std::forward<F>(change)(m_value);
        ++m_revision;
        m_observers->notify();
    }

private:
    const ModelObservers* m_observers;
    T m_value;
    std::uint64_t m_revision = 0;
};

} // namespace qb
