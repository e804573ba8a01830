#include "theme/kit/Surface.h"

#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"

namespace qb {

ui::Node Surface::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    ui::Shape shape = ui::RoundedRectangle(radius);
    return ui::Node(inner)
        .background(shape.fill(uiColor(palette.surface)))
        .overlay(shape.strokeBorder(uiColor(palette.line), 1));
}

ui::Node softSurface(ui::Node view, double cornerRadius) {
    return Surface{cornerRadius, std::move(view)};
}

ui::Node Paper::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    return ui::Node(inner)
        .frame(ui::FrameSpec{.maxWidth = ui::infinity, .maxHeight = ui::infinity})
        .background(uiColor(palette.paper));
}

} // namespace qb
