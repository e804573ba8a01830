#pragma once

#include "ui/FrameMemory.h"

#include <concepts>
#include <memory>

namespace qb::ui {

// An environment key names a value handed down the tree:
//   struct PaletteKey { using Value = Palette; static Value defaultValue(); };
// The default applies wherever no ancestor set the value; it is computed once, on first use.
template <typename K>
concept EnvironmentKey = requires {
    typename K::Value;
    { K::defaultValue() } -> std::convertible_to<typename K::Value>;
};

template <typename K>
inline constexpr char environmentKeyTag = 0;

// The values a view sees from its ancestors. Cheap to copy and to extend: each setting is one
// link in front of its parent's list.
class Environment {
public:
    template <EnvironmentKey K>
    const typename K::Value& get() const {
        if (auto const* found = find(&environmentKeyTag<K>))
            return *static_cast<const typename K::Value*>(found);
        static const typename K::Value fallback = K::defaultValue();
        return fallback;
    }

    // Compares two values of one key; null where the type has no equality.
    using Equals = bool (*)(const void*, const void*);

    template <EnvironmentKey K>
    Environment with(typename K::Value value) const {
        return withRaw(&environmentKeyTag<K>,
                       makeFrameShared<const typename K::Value>(std::move(value)),
                       equalsFor<typename K::Value>());
    }

    template <EnvironmentKey K>
    bool has() const {
        return find(&environmentKeyTag<K>) != nullptr;
    }

    Environment withRaw(const void* key, std::shared_ptr<const void> value,
                        Equals equals = nullptr) const {
        Environment e;
        e.m_head = makeFrameShared<const Entry>(Entry{key, std::move(value), equals, m_head});
        return e;
    }

    template <typename T>
    static constexpr Equals equalsFor() {
        if constexpr (std::equality_comparable<T>)
            return [](const void* a, const void* b) {
                return *static_cast<const T*>(a) == *static_cast<const T*>(b);
            };
        else
            return nullptr;
    }

    // True when both hold the same settings in the same order with equal values. A value
    // without equality matches only itself.
    bool sameAs(const Environment& other) const {
        auto const* a = m_head.get();
        auto const* b = other.m_head.get();
        while (a != b) {
            if (!a || !b || a->key != b->key)
                return false;
            if (a->value != b->value && (!a->equals || a->equals != b->equals ||
                                         !a->equals(a->value.get(), b->value.get())))
                return false;
            a = a->next.get();
            b = b->next.get();
        }
        return true;
    }

private:
    struct Entry {
        const void* key;
        std::shared_ptr<const void> value;
        Equals equals;
        std::shared_ptr<const Entry> next;
    };

    const void* find(const void* key) const {
        for (auto const* e = m_head.get(); e; e = e->next.get()) {
            if (e->key == key)
                return e->value.get();
        }
        return nullptr;
    }

    std::shared_ptr<const Entry> m_head;
};

// Built-in keys. Reduce motion follows the browser's prefers-reduced-motion unless the app sets it.
struct ReduceMotionKey {
    using Value = bool;
    static bool defaultValue() { return false; }
};

// False inside a disabled subtree.
struct IsEnabledKey {
    using Value = bool;
    static bool defaultValue() { return true; }
};

enum class ColorScheme : unsigned char { light, dark };
struct ColorSchemeKey {
    using Value = ColorScheme;
    static ColorScheme defaultValue() { return ColorScheme::light; }
};

} // namespace qb::ui
