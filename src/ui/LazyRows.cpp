#include "ui/LazyRows.h"

#include <algorithm>
#include <cmath>

namespace qb::ui {

namespace {

constexpr double screensAround = 2;
constexpr std::size_t rowsPerBlock = 16;
constexpr double assumedViewport = 1000;
constexpr double smallestRowHeight = 1;

} // namespace

RowRange lazyRowRange(std::size_t count, double estimatedRowHeight, double offset,
                      double viewportHeight) {
    if (count == 0)
        return {};
    const double row = std::isfinite(estimatedRowHeight)
                           ? std::max(estimatedRowHeight, smallestRowHeight)
                           : smallestRowHeight;
    const double view =
        std::isfinite(viewportHeight) && viewportHeight > 0 ? viewportHeight : assumedViewport;
    // A list that became shorter may still report the offset of its longer self.
    const double end = std::max(0.0, static_cast<double>(count) * row - view);
    const double top = std::isfinite(offset) ? std::clamp(offset, 0.0, end) : 0.0;
    const double from = std::max(0.0, top - screensAround * view);
    const double to = top + view + screensAround * view;
    const double rows = static_cast<double>(count);
    const auto firstRow = static_cast<std::size_t>(std::min(std::floor(from / row), rows));
    const auto endRow = static_cast<std::size_t>(std::min(std::ceil(to / row), rows));
    std::size_t first = firstRow / rowsPerBlock * rowsPerBlock;
    std::size_t last = std::min((endRow + rowsPerBlock - 1) / rowsPerBlock * rowsPerBlock, count);
    first = std::min(first, last);
    return {first, last};
}

} // namespace qb::ui
