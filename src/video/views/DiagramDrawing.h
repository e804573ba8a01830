#pragma once

#include "core/video/VideoVisualTheme.h"
#include "ui/Canvas.h"

#include <array>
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

// A diagram is drawn in layers, back to front, each a canvas of its own, so that a tick of the
// clock re-sends only the shapes that move (the page is sent a canvas whole when it changes):
// - below: the glow, the dot grid and the theme's fixed lines (edges, axes, baselines, orbits,
//   nucleus, tracks);
// - moving: what follows the animation clock or the scene's progress (packets, halos, probes,
//   curves, bars), shapes of one paint drawn as one path;
// - above: what lies over the moving shapes but changes only with the lit keyword or a step of
//   the progress (the network's nodes, the timeline's milestones).
// Between the layer below and the moving one lie views that change only their place or size:
// the wave theme's two waves, which only slide (each a strip drawn once, WaveStrip), and the bar
// chart's bars, which only grow and shrink (ChartBar).
// The moving layer may be several canvases, each for shapes that change at other times (the
// code theme's blocks, one each).
void drawDiagramBelow(ui::CanvasContext& canvas, const DiagramFrame& frame);
std::size_t diagramMovingLayers(VideoVisualTheme theme);
void drawDiagramMoving(ui::CanvasContext& canvas, const DiagramFrame& frame, std::size_t layer);
void drawDiagramAbove(ui::CanvasContext& canvas, const DiagramFrame& frame);

// What the layers read besides the accent, theme and keywords, so a view can keep a layer while
// they stay: the code theme's lit block (0 to 2), which follows the animation clock; and, for
// the layer above, the scene's progress as far as that layer shows it (the timeline's reached
// milestones, one bit each; 0 for the other themes).
int codeBlockLit(double animTime);
std::uint64_t diagramAboveProgress(const DiagramFrame& frame);

// One wave of the wave theme, y = mid + amplitude·sin(phase + halfTurns·π·t) over the span
// (t from 0 to 1): a change of phase is a slide along x, so the wave is drawn once at phase 0
// on a strip longer than the span by one period and shown through a window as wide as the span
// (widened by half the line on each side), slid left by `shift`.
struct WaveStrip {
    double windowLeft = 0; // in the panel
    double windowWidth = 0;
    double stripWidth = 0;
    double height = 0;      // the diagram's drawing height; the strip's top is the panel's
    double bottomInset = 0; // from the window's bottom to the panel's
    double shift = 0;       // how far the strip is slid left in its window
    double mid = 0;
    double amplitude = 0; // in points
    double halfTurns = 0;
    double span = 0;
    ui::Color color;
    double lineWidth = 0;
};

// The wave theme's two waves for a panel of `size`; none (zero width) when it is too small.
std::array<WaveStrip, 2> waveStrips(const DiagramFrame& frame, ui::Size size);
void drawWaveStrip(ui::CanvasContext& canvas, const WaveStrip& strip);

// One bar of the bar chart: a rounded rectangle (radius 5) standing on the chart's base line,
// `bottomInset` above the panel's bottom.
struct ChartBar {
    double left = 0;
    double bottomInset = 0;
    double width = 0;
    double height = 0;
    ui::Color color;
};

// The bar chart's six bars for a panel of `size`; all empty when it is too small.
std::array<ChartBar, 6> chartBars(const DiagramFrame& frame, ui::Size size);

} // namespace qb
