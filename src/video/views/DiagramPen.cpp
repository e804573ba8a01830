#include "video/views/DiagramParts.h"

#include <cmath>

namespace qb::diagramparts {

double tenth(double v) {
    return std::round(v * 10) / 10;
}
Point at(double x, double y) {
    return {tenth(x), tenth(y)};
}

double fraction(double v) {
    return v - std::floor(v);
}

void addCircle(ui::Path& path, Point centre, double diameter) {
    // The radius in tenths too, so that every number of the path has one decimal at most.
    const double r = tenth(diameter / 2);
    path.addEllipse({tenth(centre.x - r), tenth(centre.y - r), 2 * r, 2 * r});
}

void disc(ui::CanvasContext& canvas, Point centre, double diameter, const ui::Color& color) {
    ui::Path path;
    addCircle(path, centre, diameter);
    canvas.fill(path, color);
}

void dots(ui::CanvasContext& canvas, const std::vector<Point>& centres, double diameter,
          const ui::Color& color) {
    ui::Path path;
    for (const Point& c : centres) {
        path.moveTo(at(c.x, c.y));
        path.lineTo(at(c.x, c.y));
    }
    canvas.stroke(path, color, {.width = diameter, .cap = ui::LineCap::round});
}

void ring(ui::CanvasContext& canvas, Point centre, double diameter, const ui::Color& color,
          ui::StrokeStyle stroke) {
    ui::Path path;
    addCircle(path, centre, diameter);
    canvas.stroke(path, color, stroke);
}

void line(ui::CanvasContext& canvas, Point from, Point to, const ui::Color& color,
          ui::StrokeStyle stroke) {
    ui::Path path;
    path.moveTo(at(from.x, from.y));
    path.lineTo(at(to.x, to.y));
    canvas.stroke(path, color, stroke);
}

ui::StrokeStyle roundStroke(double width) {
    return {.width = width, .cap = ui::LineCap::round};
}

Box drawingBox(ui::Size size, const DiagramFrame& frame) {
    return {size.width, frame.hasKeywords ? 0.78 * size.height : size.height};
}

bool tooSmall(ui::Size size) {
    return size.width <= 8 || size.height <= 8;
}

} // namespace qb::diagramparts
