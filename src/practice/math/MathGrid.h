#pragma once

#include "core/answers/GridDrawing.h"
#include "practice/math/MathGridGeometry.h"
#include "theme/AnswerLooks.h"
#include "theme/Palette.h"
#include "ui/View.h"

#include <functional>
#include <vector>

namespace qb {

// The coordinate grid of a drawing problem: the fixed points (the first four drawn and
// lettered A to D, the first joined to the second and third), the learner's points numbered in
// placing order and coloured by the last check. It keeps nothing: each accepted tap reports
// the new list of placed points.
struct MathGrid {
    std::vector<GridPoint> given;
    std::vector<GridPoint> user;
    int need = 0;
    Mark mark;
    Palette palette;
    std::function<void(std::vector<GridPoint>)> onChange;
    GridGeometry grid;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
