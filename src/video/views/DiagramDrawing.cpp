#include "video/views/DiagramDrawing.h"

#include "video/stage/DiagramMath.h"
#include "video/views/StageColors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace qb {

namespace {

using ui::Point;

constexpr double pi = std::numbers::pi;

// Path numbers with one decimal keep each frame's markup small; a tenth of a point is below
// what the page can show.
double tenth(double v) {
    return std::round(v * 10) / 10;
}
Point at(double x, double y) {
    return {tenth(x), tenth(y)};
}

double fraction(double v) {
    return v - std::floor(v);
}

void disc(ui::CanvasContext& canvas, Point centre, double diameter, const ui::Color& color) {
    ui::Path path;
    const double r = diameter / 2;
    path.addEllipse({tenth(centre.x - r), tenth(centre.y - r), tenth(diameter), tenth(diameter)});
    canvas.fill(path, color);
}

void ring(ui::CanvasContext& canvas, Point centre, double diameter, const ui::Color& color,
          ui::StrokeStyle stroke) {
    ui::Path path;
    const double r = diameter / 2;
    path.addEllipse({tenth(centre.x - r), tenth(centre.y - r), tenth(diameter), tenth(diameter)});
    canvas.stroke(path, color, stroke);
}

void line(ui::CanvasContext& canvas, Point from, Point to, const ui::Color& color,
          ui::StrokeStyle stroke) {
    ui::Path path;
    path.moveTo(at(from.x, from.y));
    path.lineTo(at(to.x, to.y));
    canvas.stroke(path, color, stroke);
}

const ui::StrokeStyle roundStroke(double width) {
    return {.width = width, .cap = ui::LineCap::round};
}

// The box the diagram draws in: the lower 22 % is left to the keyword chips.
struct Box {
    double w;
    double h;
};
Box drawingBox(const ui::CanvasContext& canvas, const DiagramFrame& frame) {
    const double w = canvas.size().width;
    const double h = canvas.size().height;
    return {w, frame.hasKeywords ? 0.78 * h : h};
}

bool tooSmall(const ui::CanvasContext& canvas) {
    return canvas.size().width <= 8 || canvas.size().height <= 8;
}

constexpr std::array<Point, 5> networkNodes = {Point{0.2, 0.28}, Point{0.8, 0.24}, Point{0.5, 0.52},
                                               Point{0.24, 0.78}, Point{0.78, 0.76}};
constexpr std::array<std::pair<int, int>, 6> networkEdges = {std::pair{0, 2}, std::pair{1, 2},
                                                             std::pair{2, 3}, std::pair{2, 4},
                                                             std::pair{0, 1}, std::pair{3, 4}};

void network(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    const auto node = [&](int i) {
        return Point{networkNodes[static_cast<std::size_t>(i)].x * b.w,
                     networkNodes[static_cast<std::size_t>(i)].y * b.h};
    };
    const auto& ink = stageColors().ink;
    for (std::size_t e = 0; e < networkEdges.size(); ++e) {
        const Point a = node(networkEdges[e].first);
        const Point z = node(networkEdges[e].second);
        line(canvas, a, z, f.accent.opacity(0.28), {.width = 1.8});
        const double t = fraction(0.48 * f.animTime + 0.21 * static_cast<double>(e));
        const Point p{a.x + t * (z.x - a.x), a.y + t * (z.y - a.y)};
        disc(canvas, p, 11, f.accent.opacity(0.28));
        disc(canvas, p, 6.4, ink);
    }
    for (int i = 0; i < 5; ++i) {
        const bool lit = i == 2 || (f.keywordIndex >= 0 && i == f.keywordIndex % 5);
        const double radius = (lit ? 15.0 : 11.0) * (1 + 0.22 * std::sin(2.4 * f.animTime + i));
        disc(canvas, node(i), 2 * radius, f.accent.opacity(lit ? 0.26 : 0.12));
        disc(canvas, node(i), 12, lit ? f.accent : f.accent.opacity(0.65));
        ring(canvas, node(i), 12, ink.opacity(0.7), {.width = 1.2});
    }
}

void wavePath(ui::CanvasContext& canvas, Box b, double amplitude, double phase, double periods,
              const ui::Color& color, double width) {
    const double x0 = 0.08 * b.w;
    const double span = 0.84 * b.w;
    const double mid = 0.52 * b.h;
    ui::Path path;
    for (int j = 0; j <= 56; ++j) {
        const double t = j / 56.0;
        const Point p =
            at(x0 + span * t, mid + amplitude * b.h * std::sin(phase + periods * pi * t));
        if (j == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    canvas.stroke(path, color, roundStroke(width));
}

void wave(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    const double x0 = 0.08 * b.w;
    const double span = 0.84 * b.w;
    const double mid = 0.52 * b.h;
    const double phase = 2.4 * f.animTime;
    wavePath(canvas, b, 0.28, phase, 4, f.accent.opacity(0.85), 2.8);
    wavePath(canvas, b, 0.16, -1.7 * f.animTime, 6.4, f.accent.opacity(0.3), 1.6);
    const double u = fraction(0.24 * f.animTime);
    const Point probe{x0 + span * u, mid + 0.28 * b.h * std::sin(phase + 4 * pi * u)};
    line(canvas, {probe.x, mid}, probe, stageColors().ink.opacity(0.55), {.width = 1.4});
    disc(canvas, probe, 24, f.accent.opacity(0.3));
    disc(canvas, probe, 10, stageColors().ink);
}

void graph(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    const double x0 = 0.12 * b.w;
    const double y1 = 0.86 * b.h;
    const double sx = 0.9 * b.w - x0;
    const double sy = y1 - 0.14 * b.h;
    const auto curve = [&](double t) {
        const double d = 2 * (t - 0.48);
        return (0.9 + 0.1 * std::sin(0.8 * f.animTime + 2.5 * t)) * 0.66 * (1 - 0.85 * d * d) +
               0.18;
    };
    ui::Path path;
    for (int j = 0; j <= 48; ++j) {
        const double t = j / 48.0;
        const Point p = at(x0 + sx * t, y1 - sy * curve(t));
        if (j == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    canvas.stroke(path, f.accent.opacity(0.85), roundStroke(2.8));
    const double u = 0.18 + 0.64 * (std::sin(0.85 * f.animTime) + 1) / 2;
    const Point p{x0 + sx * u, y1 - sy * curve(u)};
    const double slope = (curve(u + 0.01) - curve(u - 0.01)) / 0.02;
    const Point d{0.16 * sx, -0.16 * sy * slope};
    line(canvas, {p.x - d.x, p.y - d.y}, {p.x + d.x, p.y + d.y}, stageColors().gold.opacity(0.75),
         {.width = 1.6, .dash = {4, 3}});
    disc(canvas, p, 24, f.accent.opacity(0.28));
    disc(canvas, p, 10, stageColors().ink);
}

void codeBlocks(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    const auto& ink = stageColors().ink;
    const auto active = static_cast<int>(std::fmod(std::floor(0.9 * std::max(f.animTime, 0.0)), 3));
    const double bw = 0.72 * b.w;
    const double bh = std::min(0.21 * b.h, 30.0);
    const double left = (b.w - bw) / 2;
    const double gap = (0.72 * b.h - 3 * bh) / 2;
    for (int i = 0; i < 3; ++i) {
        const bool lit = i == active;
        const double top = 0.14 * b.h + i * (bh + gap);
        ui::Path block;
        block.addRoundedRect({tenth(left), tenth(top), tenth(bw), tenth(bh)}, 9);
        canvas.fill(block, lit ? f.accent.opacity(0.28) : ink.opacity(0.06));
        canvas.stroke(block, lit ? f.accent : ink.opacity(0.16), {.width = lit ? 1.6 : 1.0});
        ui::Path bar;
        bar.addRoundedRect(
            {tenth(left + 12), tenth(top + 0.36 * bh), tenth((lit ? 0.58 : 0.42) * bw), 5}, 2.5);
        canvas.fill(bar, ink.opacity(lit ? 0.9 : 0.32));
        if (i < 2)
            line(canvas, {0.5 * b.w, top + bh}, {0.5 * b.w, top + bh + gap}, f.accent.opacity(0.55),
                 {.width = 1.5});
    }
}

void molecule(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    const Point c{0.5 * b.w, 0.5 * b.h};
    const double m = std::min(b.w, b.h);
    const double r1 = 0.24 * m;
    const double r2 = 0.41 * m;
    disc(canvas, c, 28, f.accent.opacity(0.25));
    disc(canvas, c, 16, f.accent);
    for (int k = 0; k < 3; ++k) {
        const double a = 0.95 * f.animTime + k * 2 * pi / 3;
        const Point end{c.x + r1 * std::cos(a), c.y + r1 * std::sin(a)};
        line(canvas, c, end, f.accent.opacity(0.22), {.width = 1});
        disc(canvas, end, 10, stageColors().ink);
    }
    for (int j = 0; j < 4; ++j) {
        const double a = -0.55 * f.animTime + j * pi / 2;
        disc(canvas, {c.x + r2 * std::cos(a), c.y + r2 * std::sin(a)}, 8.4, f.accent.opacity(0.85));
    }
}

void timeline(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    const double mid = 0.5 * b.h;
    const double x0 = 0.1 * b.w;
    const double span = 0.8 * b.w;
    const double p = std::isnan(f.sceneProgress) ? 0 : std::clamp(f.sceneProgress, 0.0, 1.0);
    line(canvas, {x0, mid}, {x0 + span * p, mid}, f.accent, roundStroke(3));
    const std::size_t n = timelineMilestoneCount(f.keywordCount);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = x0 + span * static_cast<double>(i) / static_cast<double>(n - 1);
        if (static_cast<std::int64_t>(i) == f.keywordIndex)
            disc(canvas, {x, mid}, 2 * (13 + 2.5 * std::sin(3 * f.animTime)),
                 f.accent.opacity(0.25));
        if (timelineMilestoneReached(i, n, f.sceneProgress)) {
            disc(canvas, {x, mid}, 13, f.accent);
            disc(canvas, {x, mid}, 5, stageColors().ink);
        } else {
            disc(canvas, {x, mid}, 9, stageColors().ink.opacity(0.24));
        }
    }
}

void audioMeter(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    const double x0 = 0.1 * b.w;
    const double span = 0.8 * b.w;
    const double mid = 0.5 * b.h;
    const double amplitude = 0.52 * b.h;
    const double gain = f.isSpeaking ? 1 : 0.42;
    const double phase = (f.isSpeaking ? 5.2 : 2.1) * f.animTime;
    const double width = std::max(span / 22 * 0.45, 3.2);
    for (int i = 0; i < 22; ++i) {
        const double t = i / 21.0;
        const double envelope = std::sin(pi * t);
        const double wobble = (std::sin(phase + 0.62 * i) + 1) / 2;
        const double length = gain * (envelope * amplitude * wobble + 8) + 6;
        const double x = x0 + span * t;
        line(canvas, {x, mid - length / 2}, {x, mid + length / 2},
             f.accent.opacity(0.35 + 0.55 * envelope), roundStroke(width));
    }
}

constexpr std::array<double, 6> chartBars = {0.34, 0.54, 0.46, 0.72, 0.64, 0.9};

void dataChart(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    const double x0 = 0.12 * b.w;
    const double slot = (0.88 * b.w - x0) / 6;
    const double bw = std::min(0.56 * slot, 22.0);
    const double base = 0.84 * b.h;
    const double height = 0.62 * b.h;
    const double phase = 1.9 * f.animTime;
    const std::int64_t lit = f.keywordIndex >= 0 ? (f.keywordIndex + 2) % 6 : 5;
    ui::Path trend;
    for (std::size_t j = 0; j < chartBars.size(); ++j) {
        const double x = x0 + slot * (static_cast<double>(j) + 0.5);
        const double length =
            height * chartBars[j] * (0.92 + 0.08 * std::sin(phase + 0.7 * static_cast<double>(j)));
        ui::Path bar;
        bar.addRoundedRect({tenth(x - bw / 2), tenth(base - length), tenth(bw), tenth(length)}, 5);
        canvas.fill(bar, static_cast<std::int64_t>(j) == lit
                             ? f.accent
                             : f.accent.opacity(0.28 + 0.07 * static_cast<double>(j)));
        const Point top = at(x, base - length - 8);
        if (j == 0)
            trend.moveTo(top);
        else
            trend.lineTo(top);
    }
    canvas.stroke(trend, stageColors().ink.opacity(0.65),
                  {.width = 1.8, .cap = ui::LineCap::round, .join = ui::LineJoin::round});
}

} // namespace

void drawDiagramStill(ui::CanvasContext& canvas, const DiagramFrame& frame) {
    if (tooSmall(canvas))
        return;
    const double w = canvas.size().width;
    const double h = canvas.size().height;
    ui::Path whole;
    whole.addRect({0, 0, w, h});
    canvas.fill(whole, ui::RadialGradient::of({frame.accent.opacity(0.24), ui::Color::clear},
                                              {0.55, 0.35}, 0, 0.78 * std::max(w, h)));
    ui::Path dots;
    for (double y = 11; y < h; y += 22)
        for (double x = 11; x < w; x += 22)
            dots.addEllipse({tenth(x - 0.8), tenth(y - 0.8), 1.6, 1.6});
    canvas.fill(dots, stageColors().ink.opacity(0.07));

    const Box b = drawingBox(canvas, frame);
    const auto& ink = stageColors().ink;
    switch (frame.theme.value) {
    case VideoVisualTheme::wave:
        line(canvas, {0.08 * b.w, 0.52 * b.h}, {0.92 * b.w, 0.52 * b.h}, ink.opacity(0.16),
             {.width = 1, .dash = {4, 4}});
        break;
    case VideoVisualTheme::graph:
        line(canvas, {0.12 * b.w, 0.14 * b.h}, {0.12 * b.w, 0.86 * b.h}, ink.opacity(0.28),
             {.width = 1.5});
        line(canvas, {0.12 * b.w, 0.86 * b.h}, {0.9 * b.w, 0.86 * b.h}, ink.opacity(0.28),
             {.width = 1.5});
        break;
    case VideoVisualTheme::molecule: {
        const Point c{0.5 * b.w, 0.5 * b.h};
        const double m = std::min(b.w, b.h);
        ring(canvas, c, 2 * 0.24 * m, frame.accent.opacity(0.32), {.width = 1.6});
        ring(canvas, c, 2 * 0.41 * m, frame.accent.opacity(0.18), {.width = 1.4, .dash = {4, 4}});
        break;
    }
    case VideoVisualTheme::timeline:
        line(canvas, {0.1 * b.w, 0.5 * b.h}, {0.9 * b.w, 0.5 * b.h}, ink.opacity(0.14),
             roundStroke(3));
        break;
    default:
        break;
    }
}

void drawDiagramMoving(ui::CanvasContext& canvas, const DiagramFrame& frame) {
    if (tooSmall(canvas))
        return;
    const Box b = drawingBox(canvas, frame);
    switch (frame.theme.value) {
    case VideoVisualTheme::network:
        network(canvas, frame, b);
        break;
    case VideoVisualTheme::wave:
        wave(canvas, frame, b);
        break;
    case VideoVisualTheme::graph:
        graph(canvas, frame, b);
        break;
    case VideoVisualTheme::code:
        codeBlocks(canvas, frame, b);
        break;
    case VideoVisualTheme::molecule:
        molecule(canvas, frame, b);
        break;
    case VideoVisualTheme::timeline:
        timeline(canvas, frame, b);
        break;
    case VideoVisualTheme::audioWave:
        audioMeter(canvas, frame, b);
        break;
    case VideoVisualTheme::dataChart:
        dataChart(canvas, frame, b);
        break;
    }
}

} // namespace qb
