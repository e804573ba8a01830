/*
 * Builds shape nodes and renders paints and corner radii as CSS text. The fill and stroke methods
 * all end in shapeNode, which packs the shape, its paints and the stroke settings into
 * frame-shared data. The gradient factories spread colours into stops with locations from 0 to 1,
 * and cssPaint later scales those to percentages or pixels.
 */
#include "ui/Shape.h"

#include "ui/Node.h"
#include "ui/ShapeView.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace qb::ui {

namespace {

std::vector<GradientStop> evenly(std::vector<Color> colors) {
    std::vector<GradientStop> stops;
    // Three colours land at 0, 0.5 and 1. A single colour goes to 0, which avoids dividing by
    // zero, and no colours give no stops.
    for (size_t i = 0; i < colors.size(); ++i)
        stops.push_back({colors[i], colors.size() > 1 ? double(i) / double(colors.size() - 1) : 0});
    return stops;
}

// Four significant digits: enough for a gradient stop or a corner, short in the page. Written
// as "%.4g" writes it, without the formatted-output machinery: every rounded shape renders one.
std::string shortNumber(double v) {
    char buffer[32];
    auto const written =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 4);
    // to_chars writes no terminating zero, so the end pointer sets the length. A value of 33.3333
    // comes out as "33.33".
    return std::string(buffer, written.ptr);
}

std::string stopsCss(const std::vector<GradientStop>& stops, const char* unit, double scale) {
    std::string out;
    for (auto const& stop : stops) {
        // Each stop brings its own leading comma, so the list can directly follow the angle. A
        // stop at 0.25 with scale 100 and unit "%" ends in "25%".
        out += ',';
        out += stop.color.css();
        out += ' ';
        out += shortNumber(stop.location * scale);
        out += unit;
    }
    return out;
}

Node shapeNode(const Shape& shape, std::optional<ShapeStyle> fill, std::optional<ShapeStyle> stroke,
               StrokeStyle style, bool inside) {
    auto data = makeFrameShared<ShapeData>();
    data->shape = shape;
    data->fill = std::move(fill);
    data->stroke = std::move(stroke);
    data->strokeStyle = std::move(style);
    data->strokeInside = inside;
    return Node(NodeKind::shape, {}, {}, std::move(data));
}

} // namespace

LinearGradient LinearGradient::of(std::vector<Color> colors, UnitPoint start, UnitPoint end) {
    return {evenly(std::move(colors)), start, end};
}

RadialGradient RadialGradient::of(std::vector<Color> colors, UnitPoint center, double startRadius,
                                  double endRadius) {
    return {evenly(std::move(colors)), center, startRadius, endRadius};
}

std::string cssPaint(const ShapeStyle& style) {
    if (auto const* color = std::get_if<Color>(&style))
        return color->css();
    if (auto const* linear = std::get_if<LinearGradient>(&style)) {
        // The direction from start to end as an angle, measured as CSS does (0deg points up).
        double const dx = linear->end.x - linear->start.x;
        double const dy = linear->end.y - linear->start.y;
        // With y growing downwards, dy is negated to measure clockwise from up. From (0,0) to
        // (0,1) this is atan2(0, -1), or 180deg, running top to bottom; from (0,0) to (1,0) it
        // gives 90deg.
        double const degrees = std::atan2(dx, -dy) * 180 / std::numbers::pi;
        return "linear-gradient(" + shortNumber(degrees) + "deg" +
               stopsCss(linear->stops, "%", 100) + ")";
    }
    auto const& radial = std::get<RadialGradient>(style);
    std::string out = "radial-gradient(circle at " + shortNumber(radial.center.x * 100) + "% " +
                      shortNumber(radial.center.y * 100) + "%";
    for (auto const& stop : radial.stops) {
        // Stop locations run between the two radii, not from the centre: with radii 10 and 50, a
        // stop at 0.5 falls at 30px.
        double const radius =
            radial.startRadius + stop.location * (radial.endRadius - radial.startRadius);
        out += ',' + stop.color.css() + ' ' + shortNumber(radius) + "px";
    }
    return out + ")";
}

std::string Shape::cssRadius() const {
    switch (kind) {
    case Kind::rectangle:
        return "0";
    case Kind::roundedRectangle:
        return shortNumber(cornerRadius) + "px";
    case Kind::capsule:
        // CSS scales down radii that don't fit the box, so an oversized one gives fully rounded
        // ends at ordinary sizes without knowing the height.
        return "9999px";
    case Kind::circle:
    case Kind::ellipse:
        return "50%";
    }
    // Reached only if kind holds a value outside the cases above; it then draws square corners.
    return "0";
}

Node Shape::fill(ShapeStyle style) const {
    return shapeNode(*this, std::move(style), std::nullopt, {}, false);
}

Node Shape::stroke(ShapeStyle style, StrokeStyle strokeStyle) const {
    return shapeNode(*this, std::nullopt, std::move(style), std::move(strokeStyle), false);
}

Node Shape::strokeBorder(ShapeStyle style, double width) const {
    StrokeStyle s;
    s.width = width;
    return strokeBorder(std::move(style), std::move(s));
}

// The true passed here sets strokeInside, the one difference from stroke. The overload taking a
// width ends up here too, with the other stroke settings at their defaults.
Node Shape::strokeBorder(ShapeStyle style, StrokeStyle strokeStyle) const {
    return shapeNode(*this, std::nullopt, std::move(style), std::move(strokeStyle), true);
}

} // namespace qb::ui
