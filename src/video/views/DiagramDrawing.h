#pragma once

#include "core/video/VideoVisualTheme.h"
#include "ui/Canvas.h"

#include <cstdint>

namespace qb {

// What one frame of a stage diagram depends on; the drawing is a pure function of it.
struct DiagramFrame {
    VideoVisualTheme theme;
    ui::Color accent;
    double animTime = 0;
    double sceneProgress = 0;
    bool hasKeywords = false;
    std::int64_t keywordIndex = -1; // the lit keyword, -1 for none
    std::size_t keywordCount = 0;
    bool isSpeaking = false;
};

// The layers that never move: the glow, the dot grid and the theme's fixed lines (axes,
// baselines, orbits, tracks). Drawn in a canvas of their own so a tick re-sends none of it.
void drawDiagramStill(ui::CanvasContext& canvas, const DiagramFrame& frame);
// Everything that follows the animation clock, the progress or the lit keyword.
void drawDiagramMoving(ui::CanvasContext& canvas, const DiagramFrame& frame);

} // namespace qb
