#pragma once

#include "core/content/J.h"
#include "lessons/slides/StudyPoints.h"
#include "ui/View.h"

#include <vector>

namespace qb {

// One slide: its kicker, title, optional tip box and its lines as numbered study points.
// Slide texts are shown as stored.
struct SlideBody {
    J slide;

    ui::Node body(ui::ViewContext& context) const;
};

// The numbered rows of study points, separated by thin lines.
struct SlideLines {
    std::vector<StudyPoint> points;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
