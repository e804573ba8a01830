#include "ui/Canvas.h"

#include "ui/render/Html.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace qb::ui {

namespace {

std::string num(double v) {
    if (!std::isfinite(v))
        v = 0;
    char buffer[32];
    auto const r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 5);
    return std::string(buffer, r.ptr);
}

std::string pt(Point p) {
    return num(p.x) + " " + num(p.y);
}

const char* capName(LineCap cap) {
    switch (cap) {
    case LineCap::round:
        return "round";
    case LineCap::square:
        return "square";
    case LineCap::butt:
        break;
    }
    return "butt";
}

const char* joinName(LineJoin join) {
    switch (join) {
    case LineJoin::round:
        return "round";
    case LineJoin::bevel:
        return "bevel";
    case LineJoin::miter:
        break;
    }
    return "miter";
}

std::string stops(const std::vector<GradientStop>& list) {
    std::string out;
    for (auto const& s : list)
        out +=
            "<stop offset=\"" + num(s.location) + "\" style=\"stop-color:" + s.color.css() + "\"/>";
    return out;
}

} // namespace

void Path::moveTo(Point p) {
    m_data += "M" + pt(p);
}
void Path::lineTo(Point p) {
    m_data += "L" + pt(p);
}
void Path::quadTo(Point c, Point to) {
    m_data += "Q" + pt(c) + " " + pt(to);
}
void Path::cubicTo(Point c1, Point c2, Point to) {
    m_data += "C" + pt(c1) + " " + pt(c2) + " " + pt(to);
}

void Path::addArc(Point center, double radius, double startDegrees, double endDegrees,
                  bool clockwise) {
    auto at = [&](double degrees) {
        double const r = degrees * std::numbers::pi / 180;
        return Point{center.x + radius * std::cos(r), center.y + radius * std::sin(r)};
    };
    double sweep = endDegrees - startDegrees;
    if (clockwise && sweep < 0)
        sweep += 360 * std::ceil(-sweep / 360);
    if (!clockwise && sweep > 0)
        sweep -= 360 * std::ceil(sweep / 360);
    Point const start = at(startDegrees);
    m_data += (m_data.empty() ? "M" : "L") + pt(start);
    // A full circle is two half arcs: one SVG arc cannot end where it starts.
    int const pieces = std::abs(sweep) >= 359.999 ? 2 : 1;
    for (int i = 1; i <= pieces; ++i) {
        double const part = startDegrees + sweep * i / pieces;
        bool const large = std::abs(sweep / pieces) > 180;
        m_data += "A" + num(radius) + " " + num(radius) + " 0 " + (large ? "1" : "0") + " " +
                  (sweep > 0 ? "1" : "0") + " " + pt(at(part));
    }
}

void Path::addRect(Rect r) {
    m_data += "M" + pt({r.x, r.y}) + "H" + num(r.x + r.width) + "V" + num(r.y + r.height) + "H" +
              num(r.x) + "Z";
}

void Path::addRoundedRect(Rect r, double radius) {
    double const rr = std::max(0.0, std::min({radius, r.width / 2, r.height / 2}));
    if (rr <= 0) {
        addRect(r);
        return;
    }
    std::string const a = "A" + num(rr) + " " + num(rr) + " 0 0 1 ";
    m_data += "M" + pt({r.x + rr, r.y}) + "H" + num(r.x + r.width - rr) + a +
              pt({r.x + r.width, r.y + rr}) + "V" + num(r.y + r.height - rr) + a +
              pt({r.x + r.width - rr, r.y + r.height}) + "H" + num(r.x + rr) + a +
              pt({r.x, r.y + r.height - rr}) + "V" + num(r.y + rr) + a + pt({r.x + rr, r.y}) + "Z";
}

void Path::addEllipse(Rect r) {
    double const rx = r.width / 2;
    double const ry = r.height / 2;
    Point const c{r.x + rx, r.y + ry};
    std::string const a = "A" + num(rx) + " " + num(ry) + " 0 1 1 ";
    m_data += "M" + pt({c.x - rx, c.y}) + a + pt({c.x + rx, c.y}) + a + pt({c.x - rx, c.y}) + "Z";
}

void Path::closeSubpath() {
    m_data += "Z";
}

CanvasContext::CanvasContext(Size size, std::string idPrefix)
    : m_size(size), m_idPrefix(std::move(idPrefix)), m_gradientCounter(&m_ownCounter) {
}

std::string CanvasContext::paint(const ShapeStyle& style) {
    if (auto const* color = std::get_if<Color>(&style))
        return color->css();
    std::string const id = m_idPrefix + "g" + std::to_string((*m_gradientCounter)++);
    if (auto const* linear = std::get_if<LinearGradient>(&style)) {
        m_defs += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" +
                  num(linear->start.x * m_size.width) + "\" y1=\"" +
                  num(linear->start.y * m_size.height) + "\" x2=\"" +
                  num(linear->end.x * m_size.width) + "\" y2=\"" +
                  num(linear->end.y * m_size.height) + "\">" + stops(linear->stops) +
                  "</linearGradient>";
    } else {
        auto const& radial = std::get<RadialGradient>(style);
        double const r = std::max(radial.endRadius, 0.001);
        // SVG radial gradients start at radius 0; the start radius moves the first stop out.
        std::vector<GradientStop> shifted;
        for (auto s : radial.stops) {
            double const radius =
                radial.startRadius + s.location * (radial.endRadius - radial.startRadius);
            s.location = radius / r;
            shifted.push_back(s);
        }
        m_defs += "<radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" +
                  num(radial.center.x * m_size.width) + "\" cy=\"" +
                  num(radial.center.y * m_size.height) + "\" r=\"" + num(r) + "\">" +
                  stops(shifted) + "</radialGradient>";
    }
    return "url(#" + id + ")";
}

std::string CanvasContext::openGroup() const {
    std::string g = "<g";
    if (!m_transform.empty())
        g += " transform=\"" + m_transform + "\"";
    if (m_opacity < 1)
        g += " opacity=\"" + num(m_opacity) + "\"";
    return g + ">";
}

// A shape drawn with this layer's transform and opacity: without either it needs no group,
// which keeps the markup that canvases redrawn many times a second send small.
void CanvasContext::add(const std::string& element) {
    if (m_transform.empty() && m_opacity >= 1)
        m_body += element;
    else
        m_body += openGroup() + element + "</g>";
}

void CanvasContext::fill(const Path& path, const ShapeStyle& style) {
    if (path.isEmpty())
        return;
    std::string const p = paint(style);
    add("<path d=\"" + path.svgData() + "\" style=\"fill:" + p + "\"/>");
}

void CanvasContext::text(std::string_view text, Point at, double size, int weight,
                         const ShapeStyle& style) {
    if (text.empty())
        return;
    std::string const p = paint(style);
    add("<text x=\"" + num(at.x) + "\" y=\"" + num(at.y) + "\" style=\"fill:" + p +
        ";font-family:system-ui,sans-serif;font-size:" + num(size) +
        "px;font-weight:" + std::to_string(weight) + "\">" + escapeHtml(text) + "</text>");
}

void CanvasContext::stroke(const Path& path, const ShapeStyle& style, const StrokeStyle& s) {
    if (path.isEmpty())
        return;
    std::string const p = paint(style);
    // Only what differs from the page's defaults for a canvas (butt caps, mitred joins with a
    // limit of 10, as the style sheet sets) is written out.
    std::string el = "<path d=\"" + path.svgData() + "\" style=\"fill:none;stroke:" + p +
                     ";stroke-width:" + num(s.width);
    if (s.cap != LineCap::butt)
        el += std::string(";stroke-linecap:") + capName(s.cap);
    if (s.join != LineJoin::miter)
        el += std::string(";stroke-linejoin:") + joinName(s.join);
    else if (s.miterLimit != 10)
        el += ";stroke-miterlimit:" + num(s.miterLimit);
    if (!s.dash.empty()) {
        el += ";stroke-dasharray:";
        for (size_t i = 0; i < s.dash.size(); ++i)
            el += (i ? "," : "") + num(s.dash[i]);
        if (s.dashPhase != 0)
            el += ";stroke-dashoffset:" + num(s.dashPhase);
    }
    add(el + "\"/>");
}

void CanvasContext::setOpacity(double opacity) {
    m_opacity = std::clamp(opacity, 0.0, 1.0);
}

void CanvasContext::translate(double x, double y) {
    m_transform += "translate(" + num(x) + " " + num(y) + ")";
}
void CanvasContext::rotate(double degrees) {
    m_transform += "rotate(" + num(degrees) + ")";
}
void CanvasContext::scale(double x, double y) {
    m_transform += "scale(" + num(x) + " " + num(y) + ")";
}

void CanvasContext::drawLayer(const std::function<void(CanvasContext&)>& draw) {
    CanvasContext layer(m_size, m_idPrefix);
    layer.m_gradientCounter = m_gradientCounter;
    draw(layer);
    m_defs += layer.m_defs;
    m_body += openGroup() + layer.m_body + "</g>";
}

std::string CanvasContext::markup() const {
    if (m_defs.empty())
        return m_body;
    return "<defs>" + m_defs + "</defs>" + m_body;
}

Node Canvas(std::function<void(CanvasContext&)> draw) {
    return Node(NodeKind::canvas, {}, {}, makeFrameShared<const CanvasData>(std::move(draw)));
}

} // namespace qb::ui
