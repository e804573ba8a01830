#pragma once

namespace qb::ui {

// Empties `container` unless it is empty already. A partial rebuild empties a dozen containers
// per view, mostly empty ones (a clock's part has no targets, animations or transitions); the
// check alone runs less code than clearing, which for a hash map walks all of its buckets.
template <typename Container>
void clearIfFilled(Container& container) {
    if (!container.empty())
        container.clear();
}

} // namespace qb::ui
