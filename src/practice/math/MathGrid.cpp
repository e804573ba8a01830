#include "practice/math/MathGrid.h"

#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Canvas.h"
#include "ui/Layout.h"

#include <array>

namespace qb {

namespace {

void drawGrid(ui::CanvasContext& canvas, const GridGeometry& g, const std::vector<GridPoint>& given,
              const std::vector<GridPoint>& user, Mark mark, const Palette& palette,
              const Accent& accent) {
    const double w = g.width();
    const double h = g.height();
    ui::Path frame;
    frame.addRect({0, 0, w, h});
    canvas.fill(frame, uiColor(palette.surface));

    ui::Path lines;
    for (int i = 0; i <= g.gx; ++i) {
        lines.moveTo({g.pad + g.cell * i, g.pad});
        lines.lineTo({g.pad + g.cell * i, g.pad + g.cell * g.gy});
    }
    for (int j = 0; j <= g.gy; ++j) {
        lines.moveTo({g.pad, g.pad + g.cell * j});
        lines.lineTo({w - g.pad, g.pad + g.cell * j});
    }
    canvas.stroke(lines, uiColor(palette.line), ui::StrokeStyle{.width = 1});

    const ui::Point origin = g.position({0, 0});
    ui::Path axes;
    axes.moveTo(origin);
    axes.lineTo(g.position({g.gx, 0}));
    axes.moveTo(origin);
    axes.lineTo(g.position({0, g.gy}));
    canvas.stroke(axes, uiColor(palette.ink), ui::StrokeStyle{.width = 1.6});

    if (given.size() >= 2) {
        ui::Path sides;
        sides.moveTo(g.position(given[0]));
        sides.lineTo(g.position(given[1]));
        if (given.size() >= 3) {
            sides.moveTo(g.position(given[0]));
            sides.lineTo(g.position(given[2]));
        }
        canvas.stroke(sides, uiColor(accent.solid), ui::StrokeStyle{.width = 2});
    }
    auto dot = [&](GridPoint p, Rgb colour) {
        const ui::Point c = g.position(p);
        ui::Path circle;
        circle.addEllipse({c.x - 5.5, c.y - 5.5, 11, 11});
        canvas.fill(circle, uiColor(colour));
    };
    static constexpr std::array<const char*, 4> letters{"A", "B", "C", "D"};
    for (std::size_t i = 0; i < given.size() && i < letters.size(); ++i) {
        dot(given[i], accent.solid);
        const ui::Point c = g.position(given[i]);
        canvas.text(letters[i], {c.x + 8, c.y - 8}, 13, 600, uiColor(palette.ink));
    }
    const Rgb placed = mark == false ? palette.error : palette.success;
    for (std::size_t i = 0; i < user.size(); ++i) {
        dot(user[i], placed);
        const ui::Point c = g.position(user[i]);
        canvas.text(std::to_string(i + 1), {c.x + 8, c.y - 8}, 12, 700, uiColor(palette.ink));
    }
}

} // namespace

ui::Node MathGrid::body(ui::ViewContext& context) const {
    const Accent accent = context.env<AccentKey>();
    return ui::Canvas([given = given, user = user, mark = mark, palette = palette, accent,
                       g = grid](ui::CanvasContext& canvas) {
               drawGrid(canvas, g, given, user, mark, palette, accent);
           })
        .frame(grid.width(), grid.height())
        .onTapGestureAt([given = given, user = user, need = need, g = grid,
                         onChange = onChange](ui::Point location) {
            if (auto next = gridTap(g, given, user, need, location); next && onChange)
                onChange(std::move(*next));
        })
        .accessibilityIdentifier("math-grid")
        .frame(ui::FrameSpec{.maxWidth = ui::infinity});
}

} // namespace qb
