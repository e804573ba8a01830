#pragma once

#include <concepts>
#include <type_traits>

namespace qb::ui {

// The part of a visitor that does nothing with exactly the types it lists. A visit over the
// modifiers names what it leaves alone instead of ending in a catch-all, so a modifier added to
// the variant fails to compile until each visit (rendering, hashing, the frame's scan) has
// decided what to do with it.
template <typename... Ignored>
struct Ignoring {
    template <typename T>
    requires(std::same_as<std::remove_cvref_t<T>, Ignored> || ...) void operator()(T&&) const {}
};

} // namespace qb::ui
