#pragma once

#include "ui/Canvas.h"
#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/Shape.h"
#include "video/views/DiagramDrawing.h"

#include <numbers>
#include <vector>

// Shared by the files that make up the diagram drawing; included by nothing else.

namespace qb::diagramparts {

using ui::Point;

constexpr double pi = std::numbers::pi;

// Path numbers with one decimal keep each frame's markup small; a tenth of a point is below
// what the page can show.
double tenth(double v);
Point at(double x, double y);

double fraction(double v);

void addCircle(ui::Path& path, Point centre, double diameter);
void disc(ui::CanvasContext& canvas, Point centre, double diameter, const ui::Color& color);
// Discs of one size and paint in one path: each a line of no length with round caps as wide
// as the disc, which the page draws as the disc, in a fraction of an ellipse's markup.
void dots(ui::CanvasContext& canvas, const std::vector<Point>& centres, double diameter,
          const ui::Color& color);
void ring(ui::CanvasContext& canvas, Point centre, double diameter, const ui::Color& color,
          ui::StrokeStyle stroke);
void line(ui::CanvasContext& canvas, Point from, Point to, const ui::Color& color,
          ui::StrokeStyle stroke);
ui::StrokeStyle roundStroke(double width);

// The box the diagram draws in: the lower 22 % is left to the keyword chips.
struct Box {
    double w;
    double h;
};
Box drawingBox(ui::Size size, const DiagramFrame& frame);

bool tooSmall(ui::Size size);

// The moving layers of the themes drawn in files of their own.
// The probe riding the main wave: a drop line from the centre line and a disc.
void waveProbe(ui::CanvasContext& canvas, const DiagramFrame& f, Box b);
// The trend line over the bars (which are views of their own, chartBars).
void chartTrend(ui::CanvasContext& canvas, const DiagramFrame& f, Box b);

} // namespace qb::diagramparts
