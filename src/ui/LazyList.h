#pragma once

#include "ui/Layout.h"

#include <cstddef>
#include <functional>

namespace qb::ui {

struct LazyListOptions {
    ListStyle style = ListStyle::plain;
    // The height rows are taken to have until they are built: the space kept for rows not
    // built stands on it.
    double estimatedRowHeight = 60;
};

// A list of `count` rows of which only those within about two screens of the visible part are
// built and sent; the rest stay reachable by scrolling, their space kept above and below. The
// page reports the scroll position at most once a frame, and a new range of rows is built only
// when it moves by a block of rows. A row without an explicit id is identified by its index,
// so its state stays with it while rows come and go around it.
Node LazyList(LazyListOptions options, std::size_t count, std::function<Node(std::size_t)> row);

} // namespace qb::ui
