#pragma once

#include "core/answers/GridDrawing.h"
#include "ui/Geometry.h"

#include <optional>
#include <vector>

namespace qb {

// The measures of a drawing grid: `gx` cells across and `gy` up, `cell` points apart, in a
// margin of `pad`. Grid point (0, 0) is the bottom-left one; y grows upwards.
struct GridGeometry {
    double cell = 28;
    double pad = 18;
    int gx = 10;
    int gy = 8;

    double width() const { return 2 * pad + gx * cell; }
    double height() const { return 2 * pad + gy * cell; }
    ui::Point position(GridPoint p) const;
    // The grid point within 0.45 of a cell of `location` in both directions, if any.
    std::optional<GridPoint> snap(ui::Point location) const;
};

// The placed points after a tap at `location`: a tap on a fixed point or off the grid changes
// nothing, one on a placed point removes it, one elsewhere adds it while fewer than `need` are
// placed. Nothing when the tap changes nothing.
std::optional<std::vector<GridPoint>> gridTap(const GridGeometry& grid,
                                              const std::vector<GridPoint>& given,
                                              const std::vector<GridPoint>& user, int need,
                                              ui::Point location);

} // namespace qb
