#include "video/views/DiagramDrawing.h"
#include "video/views/DiagramParts.h"
#include "video/views/StageColors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

// The bar chart theme: the trend line of its moving layer and the bars, each a view that grows
// and shrinks.

namespace qb {

namespace diagramparts {

namespace {

constexpr std::array<double, 6> chartHeights = {0.34, 0.54, 0.46, 0.72, 0.64, 0.9};

struct ChartBox {
    double x0;
    double slot;
    double barWidth;
    double base;
    double height;
};
ChartBox chartBox(Box b) {
    const double x0 = 0.12 * b.w;
    const double slot = (0.88 * b.w - x0) / 6;
    return {x0, slot, std::min(0.56 * slot, 22.0), 0.84 * b.h, 0.62 * b.h};
}
double chartBarHeight(const ChartBox& c, const DiagramFrame& f, std::size_t j) {
    return tenth(c.height * chartHeights[j] *
                 (0.92 + 0.08 * std::sin(1.9 * f.animTime + 0.7 * static_cast<double>(j))));
}
double chartBarCentre(const ChartBox& c, std::size_t j) {
    return c.x0 + c.slot * (static_cast<double>(j) + 0.5);
}

} // namespace

void chartTrend(ui::CanvasContext& canvas, const DiagramFrame& f, Box b) {
    const ChartBox c = chartBox(b);
    ui::Path trend;
    for (std::size_t j = 0; j < chartHeights.size(); ++j) {
        const Point top = at(chartBarCentre(c, j), c.base - chartBarHeight(c, f, j) - 8);
        if (j == 0)
            trend.moveTo(top);
        else
            trend.lineTo(top);
    }
    canvas.stroke(trend, stageColors().ink.opacity(0.65),
                  {.width = 1.8, .cap = ui::LineCap::round, .join = ui::LineJoin::round});
}

} // namespace diagramparts

std::array<ChartBar, 6> chartBars(const DiagramFrame& frame, ui::Size size) {
    using namespace diagramparts;
    std::array<ChartBar, 6> bars{};
    if (tooSmall(size))
        return bars;
    const ChartBox c = chartBox(drawingBox(size, frame));
    const std::int64_t lit = frame.keywordIndex >= 0 ? (frame.keywordIndex + 2) % 6 : 5;
    for (std::size_t j = 0; j < bars.size(); ++j) {
        bars[j].left = tenth(chartBarCentre(c, j) - c.barWidth / 2);
        bars[j].bottomInset = tenth(size.height - c.base);
        bars[j].width = tenth(c.barWidth);
        bars[j].height = chartBarHeight(c, frame, j);
        bars[j].color = static_cast<std::int64_t>(j) == lit
                            ? frame.accent
                            : frame.accent.opacity(0.28 + 0.07 * static_cast<double>(j));
    }
    return bars;
}

} // namespace qb
