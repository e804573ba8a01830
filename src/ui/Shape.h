#pragma once

#include "ui/Color.h"
#include "ui/Geometry.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace qb::ui {

class Node;

struct GradientStop {
    Color color{};
    double location = 0;
    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

struct LinearGradient {
    std::vector<GradientStop> stops{};
    UnitPoint start = UnitPoint::top;
    UnitPoint end = UnitPoint::bottom;
    // Evenly spaced colours.
    static LinearGradient of(std::vector<Color> colors, UnitPoint start, UnitPoint end);
    friend bool operator==(const LinearGradient&, const LinearGradient&) = default;
};

struct RadialGradient {
    std::vector<GradientStop> stops{};
    UnitPoint center = UnitPoint::center;
    double startRadius = 0;
    double endRadius = 100;
    static RadialGradient of(std::vector<Color> colors, UnitPoint center, double startRadius,
                             double endRadius);
    friend bool operator==(const RadialGradient&, const RadialGradient&) = default;
};

// What fills or strokes a shape.
using ShapeStyle = std::variant<Color, LinearGradient, RadialGradient>;

// The CSS image or colour of a style ("#rrggbb", "linear-gradient(...)").
std::string cssPaint(const ShapeStyle& style);

enum class LineCap : std::uint8_t { butt, round, square };
enum class LineJoin : std::uint8_t { miter, round, bevel };

struct StrokeStyle {
    double width = 1;
    LineCap cap = LineCap::butt;
    LineJoin join = LineJoin::miter;
    double miterLimit = 10;
    std::vector<double> dash{};
    double dashPhase = 0;
    friend bool operator==(const StrokeStyle&, const StrokeStyle&) = default;
};

// A shape as a value: used to clip, or turned into a view by filling or stroking it.
struct Shape {
    enum class Kind : std::uint8_t { rectangle, roundedRectangle, capsule, circle, ellipse };
    Kind kind = Kind::rectangle;
    double cornerRadius = 0;

    // The shape filled: a view that takes the space offered to it.
    Node fill(ShapeStyle style) const;
    // A line centred on the shape's edge.
    Node stroke(ShapeStyle style, StrokeStyle stroke = {}) const;
    // A line inside the shape's edge, so the border never grows the shape.
    Node strokeBorder(ShapeStyle style, double width = 1) const;
    Node strokeBorder(ShapeStyle style, StrokeStyle stroke) const;

    // The CSS border-radius of the shape.
    std::string cssRadius() const;
    friend bool operator==(const Shape&, const Shape&) = default;
};

// Corners are drawn as circular arcs; the page has no continuous-corner curve, and at these
// radii the difference is below a pixel.
inline Shape RoundedRectangle(double cornerRadius) {
    return {Shape::Kind::roundedRectangle, cornerRadius};
}
inline Shape Rectangle() {
    return {Shape::Kind::rectangle, 0};
}
inline Shape Capsule() {
    return {Shape::Kind::capsule, 0};
}
inline Shape Circle() {
    return {Shape::Kind::circle, 0};
}
inline Shape Ellipse() {
    return {Shape::Kind::ellipse, 0};
}

} // namespace qb::ui
