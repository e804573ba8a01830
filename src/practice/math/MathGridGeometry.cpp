#include "practice/math/MathGridGeometry.h"

#include <algorithm>
#include <cmath>

namespace qb {

ui::Point GridGeometry::position(GridPoint p) const {
    return {pad + cell * static_cast<double>(p.x),
            pad + cell * gy - cell * static_cast<double>(p.y)};
}

std::optional<GridPoint> GridGeometry::snap(ui::Point location) const {
    if (!(cell > 0))
        return std::nullopt;
    const double fx = (location.x - pad) / cell;
    const double fy = (pad + cell * gy - location.y) / cell;
    if (!std::isfinite(fx) || !std::isfinite(fy))
        return std::nullopt;
    // std::round rounds halves away from zero.
    const double column = std::round(fx);
    const double row = std::round(fy);
    if (column < 0 || column > gx || row < 0 || row > gy)
        return std::nullopt;
    if (std::fabs(fx - column) > 0.45 || std::fabs(fy - row) > 0.45)
        return std::nullopt;
    return GridPoint{static_cast<std::int64_t>(column), static_cast<std::int64_t>(row)};
}

std::optional<std::vector<GridPoint>> gridTap(const GridGeometry& grid,
                                              const std::vector<GridPoint>& given,
                                              const std::vector<GridPoint>& user, int need,
                                              ui::Point location) {
    const std::optional<GridPoint> point = grid.snap(location);
    if (!point || std::ranges::find(given, *point) != given.end())
        return std::nullopt;
    std::vector<GridPoint> next = user;
    if (auto placed = std::ranges::find(next, *point); placed != next.end()) {
        next.erase(placed);
        return next;
    }
    if (static_cast<std::int64_t>(next.size()) < need) {
        next.push_back(*point);
        return next;
    }
    return std::nullopt;
}

} // namespace qb
