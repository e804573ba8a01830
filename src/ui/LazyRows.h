#pragma once

#include <cstddef>

namespace qb::ui {

// The rows of a long list worth building: `first` up to (not including) `last`.
struct RowRange {
    std::size_t first = 0;
    std::size_t last = 0;
    bool operator==(const RowRange&) const = default;
};

// The rows within two screens of the visible part of a list of `count` rows, each taken to be
// `estimatedRowHeight` tall, scrolled `offset` down a view `viewportHeight` tall (a tall window
// is assumed until the page has reported it). The range is widened to whole blocks of rows, so
// scrolling by a few rows keeps the same range and builds nothing new.
RowRange lazyRowRange(std::size_t count, double estimatedRowHeight, double offset,
                      double viewportHeight);

} // namespace qb::ui
