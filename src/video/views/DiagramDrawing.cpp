#include "video/views/DiagramDrawing.h"

#include "video/stage/DiagramMath.h"
#include "video/views/DiagramParts.h"
#include "video/views/StageColors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qb {

namespace diagramparts {

namespace {

constexpr std::array<Point, 5> networkNodes = {Point{0.2, 0.28}, Point{0.8, 0.24}, Point{0.5, 0.52},
                                               Point{0.24, 0.78}, Point{0.78, 0.76}};
constexpr std::array<std::pair<int, int>, 6> networkEdges = {std::pair{0, 2}, std::pair{1, 2},
                                                             std::pair{2, 3}, std::pair{2, 4},
                                                             std::pair{0, 1}, std::pair{3, 4}};

Point networkNode(int i, Box b) {
    return {networkNodes[static_cast<std::size_t>(i)].x * b.w,
            networkNodes[static_cast<std::size_t>(i)].y * b.h};
}

// The hub (node 2) is always lit, and so is the node of the lit keyword.
bool networkNodeLit(int i, const DiagramFrame& f) {
    return i == 2 || (f.keywordIndex >= 0 && i == f.keywordIndex % 5);
}

void networkEdgeLines(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    ui::Path edges;
    for (const auto& [from, to] : networkEdges) {
        const Point a = networkNode(from, b);
        const Point z = networkNode(to, b);
        edges.moveTo(at(a.x, a.y));
        edges.lineTo(at(z.x, z.y));
    }
    canvas.stroke(edges, f.accent.opacity(0.28), {.width = 1.8});
}

// Packets travelling along the edges, each crossing its edge in about 2.08 s, then the nodes'
// breathing halos.
void networkMoving(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    std::vector<Point> packets;
    for (std::size_t e = 0; e < networkEdges.size(); ++e) {
        const Point a = networkNode(networkEdges[e].first, b);
        const Point z = networkNode(networkEdges[e].second, b);
        const double t = fraction(0.48 * f.animTime + 0.21 * static_cast<double>(e));
        packets.push_back({a.x + t * (z.x - a.x), a.y + t * (z.y - a.y)});
    }
    dots(canvas, packets, 11, f.accent.opacity(0.28));
    dots(canvas, packets, 6.4, stageColors().ink);
    ui::Path litHalos;
    ui::Path halos;
    for (int i = 0; i < 5; ++i) {
        const bool lit = networkNodeLit(i, f);
        const double radius = (lit ? 15.0 : 11.0) * (1 + 0.22 * std::sin(2.4 * f.animTime + i));
        addCircle(lit ? litHalos : halos, networkNode(i, b), 2 * radius);
    }
    canvas.fill(litHalos, f.accent.opacity(0.26));
    canvas.fill(halos, f.accent.opacity(0.12));
}

void networkNodesAbove(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    for (int i = 0; i < 5; ++i) {
        const bool lit = networkNodeLit(i, f);
        disc(canvas, networkNode(i, b), 12, lit ? f.accent : f.accent.opacity(0.65));
        ring(canvas, networkNode(i, b), 12, stageColors().ink.opacity(0.7), {.width = 1.2});
    }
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

struct CodeBox {
    double left;
    double width;
    double blockHeight;
    double gap;
    double top0;
};
CodeBox codeBox(Box b) {
    const double bh = std::min(0.21 * b.h, 30.0);
    return {(b.w - 0.72 * b.w) / 2, 0.72 * b.w, bh, (0.72 * b.h - 3 * bh) / 2, 0.14 * b.h};
}
double codeBlockTop(const CodeBox& c, int i) {
    return c.top0 + i * (c.blockHeight + c.gap);
}

// The connectors between the code blocks.
void codeConnectors(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    const CodeBox c = codeBox(b);
    for (int i = 0; i < 2; ++i) {
        const double bottom = codeBlockTop(c, i) + c.blockHeight;
        line(canvas, {0.5 * b.w, bottom}, {0.5 * b.w, bottom + c.gap}, f.accent.opacity(0.55),
             {.width = 1.5});
    }
}

// Code block `i`: lit while the highlight, which moves down one block about every 1.1 s, is
// on it. Each block is a layer of its own, so a move re-sends only the two blocks it changes.
void codeBlock(ui::CanvasContext& canvas, const DiagramFrame& f, Box b, int i) {
    const auto& ink = stageColors().ink;
    const CodeBox c = codeBox(b);
    const bool lit = i == codeBlockLit(f.animTime);
    const double top = codeBlockTop(c, i);
    ui::Path block;
    block.addRoundedRect({tenth(c.left), tenth(top), tenth(c.width), tenth(c.blockHeight)}, 9);
    canvas.fill(block, lit ? f.accent.opacity(0.28) : ink.opacity(0.06));
    canvas.stroke(block, lit ? f.accent : ink.opacity(0.16), {.width = lit ? 1.6 : 1.0});
    ui::Path bar;
    bar.addRoundedRect({tenth(c.left + 12), tenth(top + 0.36 * c.blockHeight),
                        tenth((lit ? 0.58 : 0.42) * c.width), 5},
                       2.5);
    canvas.fill(bar, ink.opacity(lit ? 0.9 : 0.32));
}

struct MoleculeBox {
    Point centre;
    double inner;
    double outer;
};
MoleculeBox moleculeBox(Box b) {
    const double m = std::min(b.w, b.h);
    return {{0.5 * b.w, 0.5 * b.h}, 0.24 * m, 0.41 * m};
}

// Three bonds turning one way round the nucleus and four electrons the other.
void moleculeMoving(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    const auto [c, r1, r2] = moleculeBox(b);
    ui::Path bonds;
    std::vector<Point> ends;
    for (int k = 0; k < 3; ++k) {
        const double a = 0.95 * f.animTime + k * 2 * pi / 3;
        const Point end{c.x + r1 * std::cos(a), c.y + r1 * std::sin(a)};
        bonds.moveTo(at(c.x, c.y));
        bonds.lineTo(at(end.x, end.y));
        ends.push_back(end);
    }
    canvas.stroke(bonds, f.accent.opacity(0.22), {.width = 1});
    dots(canvas, ends, 10, stageColors().ink);
    std::vector<Point> electrons;
    for (int j = 0; j < 4; ++j) {
        const double a = -0.55 * f.animTime + j * pi / 2;
        electrons.push_back({c.x + r2 * std::cos(a), c.y + r2 * std::sin(a)});
    }
    dots(canvas, electrons, 8.4, f.accent.opacity(0.85));
}

struct TimelineBox {
    double mid;
    double x0;
    double span;
    std::size_t milestones;
};
TimelineBox timelineBox(const DiagramFrame& f, Box b) {
    return {0.5 * b.h, 0.1 * b.w, 0.8 * b.w, timelineMilestoneCount(f.keywordCount)};
}
double milestoneX(const TimelineBox& t, std::size_t i) {
    return t.x0 + t.span * static_cast<double>(i) / static_cast<double>(t.milestones - 1);
}

// The played part of the track and the breathing halo of the lit keyword's milestone.
void timelineMoving(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    const TimelineBox t = timelineBox(f, b);
    const double p = std::isnan(f.sceneProgress) ? 0 : std::clamp(f.sceneProgress, 0.0, 1.0);
    line(canvas, {t.x0, t.mid}, {t.x0 + t.span * p, t.mid}, f.accent, roundStroke(3));
    if (f.keywordIndex >= 0 && static_cast<std::size_t>(f.keywordIndex) < t.milestones)
        disc(canvas, {milestoneX(t, static_cast<std::size_t>(f.keywordIndex)), t.mid},
             2 * (13 + 2.5 * std::sin(3 * f.animTime)), f.accent.opacity(0.25));
}

void timelineMilestones(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    const TimelineBox t = timelineBox(f, b);
    for (std::size_t i = 0; i < t.milestones; ++i) {
        const Point m{milestoneX(t, i), t.mid};
        if (timelineMilestoneReached(i, t.milestones, f.sceneProgress)) {
            disc(canvas, m, 13, f.accent);
            disc(canvas, m, 5, stageColors().ink);
        } else {
            disc(canvas, m, 9, stageColors().ink.opacity(0.24));
        }
    }
}

// 22 bars, tallest and brightest in the middle, lively while the narration is heard. They are
// one path; their brightness, which depends only on where a bar stands, is a fade across it
// (the bars' opacities sampled every fifth of the span: between samples the fade is within
// 0.03 of each bar's own).
void audioMeter(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    const double x0 = 0.1 * b.w;
    const double span = 0.8 * b.w;
    const double mid = 0.5 * b.h;
    const double amplitude = 0.52 * b.h;
    const double gain = f.isSpeaking ? 1 : 0.42;
    const double phase = (f.isSpeaking ? 5.2 : 2.1) * f.animTime;
    const double width = tenth(std::max(span / 22 * 0.45, 3.2));
    ui::Path bars;
    for (int i = 0; i < 22; ++i) {
        const double t = i / 21.0;
        const double envelope = std::sin(pi * t);
        const double wobble = (std::sin(phase + 0.62 * i) + 1) / 2;
        const double length = gain * (envelope * amplitude * wobble + 8) + 6;
        const double x = x0 + span * t;
        bars.moveTo(at(x, mid - length / 2));
        bars.lineTo(at(x, mid + length / 2));
    }
    std::vector<ui::GradientStop> stops;
    for (int k = 0; k <= 5; ++k) {
        const double t = k / 5.0;
        stops.push_back({f.accent.opacity(0.35 + 0.55 * std::sin(pi * t)), t});
    }
    const double w = std::max(b.w, 1.0);
    canvas.stroke(bars, ui::LinearGradient{std::move(stops), {x0 / w, 0.5}, {(x0 + span) / w, 0.5}},
                  roundStroke(width));
}

} // namespace

} // namespace diagramparts

void drawDiagramBelow(ui::CanvasContext& canvas, const DiagramFrame& frame) {
    using namespace diagramparts;
    const ui::Size size = canvas.size();
    if (tooSmall(size))
        return;
    const double w = size.width;
    const double h = size.height;
    ui::Path whole;
    whole.addRect({0, 0, w, h});
    canvas.fill(whole, ui::RadialGradient::of({frame.accent.opacity(0.24), ui::Color::clear},
                                              {0.55, 0.35}, 0, 0.78 * std::max(w, h)));
    ui::Path grid;
    for (double y = 11; y < h; y += 22)
        for (double x = 11; x < w; x += 22)
            grid.addEllipse({tenth(x - 0.8), tenth(y - 0.8), 1.6, 1.6});
    canvas.fill(grid, stageColors().ink.opacity(0.07));

    const Box b = drawingBox(size, frame);
    const auto& ink = stageColors().ink;
    switch (frame.theme.value) {
    case VideoVisualTheme::network:
        networkEdgeLines(canvas, frame, b);
        break;
    case VideoVisualTheme::code:
        codeConnectors(canvas, frame, b);
        break;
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
        const auto [c, r1, r2] = moleculeBox(b);
        ring(canvas, c, 2 * r1, frame.accent.opacity(0.32), {.width = 1.6});
        ring(canvas, c, 2 * r2, frame.accent.opacity(0.18), {.width = 1.4, .dash = {4, 4}});
        disc(canvas, c, 28, frame.accent.opacity(0.25));
        disc(canvas, c, 16, frame.accent);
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

std::size_t diagramMovingLayers(VideoVisualTheme theme) {
    return theme == VideoVisualTheme::code ? 3 : 1;
}

void drawDiagramMoving(ui::CanvasContext& canvas, const DiagramFrame& frame, std::size_t layer) {
    using namespace diagramparts;
    if (tooSmall(canvas.size()) || layer >= diagramMovingLayers(frame.theme))
        return;
    const Box b = drawingBox(canvas.size(), frame);
    switch (frame.theme.value) {
    case VideoVisualTheme::network:
        networkMoving(canvas, frame, b);
        break;
    case VideoVisualTheme::wave:
        waveProbe(canvas, frame, b);
        break;
    case VideoVisualTheme::graph:
        graph(canvas, frame, b);
        break;
    case VideoVisualTheme::code:
        codeBlock(canvas, frame, b, static_cast<int>(layer));
        break;
    case VideoVisualTheme::molecule:
        moleculeMoving(canvas, frame, b);
        break;
    case VideoVisualTheme::timeline:
        timelineMoving(canvas, frame, b);
        break;
    case VideoVisualTheme::audioWave:
        audioMeter(canvas, frame, b);
        break;
    case VideoVisualTheme::dataChart:
        chartTrend(canvas, frame, b);
        break;
    }
}

int codeBlockLit(double animTime) {
    return static_cast<int>(std::fmod(std::floor(0.9 * std::max(animTime, 0.0)), 3));
}

std::uint64_t diagramAboveProgress(const DiagramFrame& frame) {
    if (frame.theme != VideoVisualTheme::timeline)
        return 0;
    const std::size_t count = timelineMilestoneCount(frame.keywordCount);
    std::uint64_t reached = 0;
    for (std::size_t i = 0; i < count && i < 64; ++i)
        if (timelineMilestoneReached(i, count, frame.sceneProgress))
            reached |= std::uint64_t{1} << i;
    return reached;
}

void drawDiagramAbove(ui::CanvasContext& canvas, const DiagramFrame& frame) {
    using namespace diagramparts;
    if (tooSmall(canvas.size()))
        return;
    const Box b = drawingBox(canvas.size(), frame);
    if (frame.theme == VideoVisualTheme::network)
        networkNodesAbove(canvas, frame, b);
    else if (frame.theme == VideoVisualTheme::timeline)
        timelineMilestones(canvas, frame, b);
}

} // namespace qb
