#include "video/views/DiagramDrawing.h"
#include "video/views/DiagramParts.h"
#include "video/views/StageColors.h"

#include <array>
#include <cmath>

// The wave theme: the probe of its moving layer and the two waves, each a strip that slides.

namespace qb {

namespace diagramparts {

namespace {

// The wave theme's shared geometry.
struct WaveBox {
    double x0;
    double span;
    double mid;
};
WaveBox waveBox(Box b) {
    return {0.08 * b.w, 0.84 * b.w, 0.52 * b.h};
}

} // namespace

void waveProbe(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    const WaveBox wb = waveBox(b);
    const double u = fraction(0.24 * f.animTime);
    const Point probe{wb.x0 + wb.span * u,
                      wb.mid + 0.28 * b.h * std::sin(2.4 * f.animTime + 4 * pi * u)};
    line(canvas, {probe.x, wb.mid}, probe, stageColors().ink.opacity(0.55), {.width = 1.4});
    disc(canvas, probe, 24, f.accent.opacity(0.3));
    disc(canvas, probe, 10, stageColors().ink);
}

} // namespace diagramparts

std::array<WaveStrip, 2> waveStrips(const DiagramFrame& frame, ui::Size size) {
    using namespace diagramparts;
    if (tooSmall(size))
        return {};
    const Box b = drawingBox(size, frame);
    const WaveBox wb = waveBox(b);
    const auto strip = [&](double amplitude, double phase, double halfTurns, ui::Color color,
                           double lineWidth) {
        // A phase of φ is the phase-0 wave slid left by φ / (halfTurns·π) of the span; one
        // period (2 / halfTurns of the span) beyond the window covers every slide.
        const double turn = 2 * pi;
        const double phase0 = phase - turn * std::floor(phase / turn);
        WaveStrip s;
        s.windowLeft = wb.x0 - lineWidth / 2;
        s.windowWidth = wb.span + lineWidth;
        s.stripWidth = tenth(wb.span * (1 + 2 / halfTurns) + lineWidth);
        s.height = tenth(b.h);
        s.bottomInset = tenth(size.height - b.h);
        s.shift = tenth(wb.span * phase0 / (halfTurns * pi));
        s.mid = wb.mid;
        s.amplitude = amplitude * b.h;
        s.halfTurns = halfTurns;
        s.span = wb.span;
        s.color = color;
        s.lineWidth = lineWidth;
        return s;
    };
    return {strip(0.28, 2.4 * frame.animTime, 4, frame.accent.opacity(0.85), 2.8),
            strip(0.16, -1.7 * frame.animTime, 6.4, frame.accent.opacity(0.3), 1.6)};
}

void drawWaveStrip(ui::CanvasContext& canvas, const WaveStrip& strip) {
    using namespace diagramparts;
    if (strip.span <= 0 || tooSmall(canvas.size()))
        return;
    // As many points per span as the wave at rest has: 56 segments.
    const double turns = 1 + 2 / strip.halfTurns;
    const int segments = static_cast<int>(std::ceil(56 * turns));
    ui::Path path;
    for (int j = 0; j <= segments; ++j) {
        const double t = turns * j / segments;
        const Point p = at(strip.lineWidth / 2 + strip.span * t,
                           strip.mid + strip.amplitude * std::sin(strip.halfTurns * pi * t));
        if (j == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    canvas.stroke(path, strip.color, roundStroke(strip.lineWidth));
}

} // namespace qb
