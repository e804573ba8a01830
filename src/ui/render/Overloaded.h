#pragma once

namespace qb::ui {

// One visitor from several lambdas, for std::visit over the modifier and style variants.
template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

} // namespace qb::ui
