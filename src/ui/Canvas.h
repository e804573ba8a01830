#pragma once

#include "ui/Node.h"

#include <functional>
#include <string>
#include <string_view>

namespace qb::ui {

// A vector path in the canvas's own coordinates (origin top-left, y growing downwards).
class Path {
public:
    void moveTo(Point p);
    void lineTo(Point p);
    void quadTo(Point control, Point to);
    void cubicTo(Point control1, Point control2, Point to);
    // An arc of a circle, angles in degrees from the positive x axis, growing clockwise on screen.
    void addArc(Point center, double radius, double startDegrees, double endDegrees,
                bool clockwise = true);
    void addRect(Rect r);
    void addRoundedRect(Rect r, double radius);
    void addEllipse(Rect r);
    void closeSubpath();

    bool isEmpty() const { return m_data.empty(); }
    // The SVG path data.
    const std::string& svgData() const { return m_data; }

private:
    std::string m_data;
};

// Collects drawing commands and renders them as SVG markup for the page.
class CanvasContext {
public:
    CanvasContext(Size size, std::string idPrefix);

    Size size() const { return m_size; }
    void fill(const Path& path, const ShapeStyle& style);
    void stroke(const Path& path, const ShapeStyle& style, const StrokeStyle& stroke = {});
    // A line of text in the system font whose bottom-leading corner (its baseline's start) is
    // at `at`; `weight` is the CSS weight (400 regular, 600 semibold, 700 bold). Escaped.
    void text(std::string_view text, Point at, double size, int weight, const ShapeStyle& style);

    // Applies to what is drawn afterwards in this layer.
    void setOpacity(double opacity);
    void translate(double x, double y);
    void rotate(double degrees);
    void scale(double x, double y);
    // Draws into a separate layer whose transforms and opacity end with it.
    void drawLayer(const std::function<void(CanvasContext&)>& draw);

    // The SVG content drawn so far (the inside of an <svg> element).
    std::string markup() const;

private:
    std::string paint(const ShapeStyle& style);
    std::string openGroup() const;
    void add(const std::string& element);

    Size m_size;
    std::string m_idPrefix;
    std::string m_defs;
    std::string m_body;
    std::string m_transform;
    double m_opacity = 1;
    int* m_gradientCounter = nullptr;
    int m_ownCounter = 0;
};

class CanvasData final : public NodeData {
public:
    explicit CanvasData(std::function<void(CanvasContext&)> d) : draw(std::move(d)) {}
    std::function<void(CanvasContext&)> draw;
    // Set when the frame is built, for the size the page measured.
    Size size;
    std::string markup;
};

// Vector drawing that takes the space offered; `draw` runs for the measured size on every
// frame and should be cheap and free of side effects.
Node Canvas(std::function<void(CanvasContext&)> draw);

} // namespace qb::ui
