#pragma once

#include "ui/Node.h"

#include <concepts>
#include <type_traits>
#include <utility>

namespace qb::ui {

// A part of a view that is built again only when `values` change:
//   Memo{std::tuple{title, done}, [=] { return Row(title, done); }}
// `values` must hold everything `content` reads besides environment and view state; while
// they equal the last frame's, the window keeps the last frame's subtree. Each place in the
// source that writes a Memo is its own view type, so two Memos never stand in for each other.
template <std::equality_comparable T, typename F>
struct Memo {
    T values;
    F content;

    Node body(ViewContext& context) const {
        if constexpr (std::is_invocable_v<const F&, ViewContext&>)
            return content(context);
        else
            return content();
    }
    const T& inputs() const { return values; }
};

template <typename T, typename F>
Memo(T, F) -> Memo<T, F>;

} // namespace qb::ui
