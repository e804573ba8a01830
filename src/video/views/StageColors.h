#pragma once

#include "ui/Color.h"

namespace qb {

// The video stage's own colours: the same in the light and the dark colour mode.
struct StageColors {
    ui::Color bg;              // the darkest ground: inactive chips, answer rows, hub banners
    ui::Color surface;         // cards and panels on the stage
    ui::Color surfaceElevated; // raised tiles of the title slate and the point stage
    ui::Color ink;             // main text and strokes
    ui::Color ink2;            // secondary text
    ui::Color emerald;         // right answers, completion, progress
    ui::Color coral;           // wrong answers
    ui::Color gold;            // tips and highlights
};

const StageColors& stageColors();

} // namespace qb
