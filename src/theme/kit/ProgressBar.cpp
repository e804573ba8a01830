#include "theme/kit/ProgressBar.h"

#include "theme/ProgressGeometry.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"

namespace qb {

ui::Node ProgressBar::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = context.env<AccentKey>();
    ui::Color trackColor = track.value_or(uiColor(palette.sunken));
    ui::Color fillColor = fill.value_or(uiColor(accent.solid));
    double fraction = value;
    double barHeight = height;
    return ui::GeometryReader([=](ui::Size size) {
               std::vector<ui::Node> layers;
               layers.push_back(ui::Capsule().fill(trackColor));
               if (auto width = progressFillWidth(fraction, size.width, barHeight)) {
                   layers.push_back(ui::Capsule().fill(fillColor).frame(
                       ui::FrameSpec{.width = *width, .height = barHeight}));
               }
               return ui::ZStack({.alignment = ui::Alignment::leading}, std::move(layers));
           })
        .frame(ui::FrameSpec{.height = barHeight, .maxWidth = ui::infinity})
        .animation(animationUnlessReduced(Motion::settle, context.reduceMotion()), fraction);
}

} // namespace qb
