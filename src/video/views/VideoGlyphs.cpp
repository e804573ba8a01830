/*
 * Draws the pause and speaker symbols from shapes and paths, with positions given as fractions of
 * the glyph's size so they scale with it. Both use the primary colour and end in a square frame of
 * that size.
 */
#include "video/views/VideoGlyphs.h"

#include "ui/Canvas.h"
#include "ui/Layout.h"
#include "ui/Shape.h"

#include <algorithm>

namespace qb {

// Width and gap have floors so that small bars stay distinct; height and radius only scale. Size
// 13 gives about 3.64, 11.18, 2.86 and 1.82, while size 10 hits both floors, 3 and 2.5.
PauseBarMetrics pauseBarMetrics(double size) {
    return {std::max(0.28 * size, 3.0), 0.86 * size, std::max(0.22 * size, 2.5), 0.14 * size};
}

ui::Node PauseGlyph::body(ui::ViewContext&) const {
    const PauseBarMetrics bars = pauseBarMetrics(size);
    const auto bar = [&] {
        return ui::RoundedRectangle(bars.cornerRadius)
            .fill(ui::Color::primary)
            .frame(bars.width, bars.height);
    };
    return ui::HStack({.spacing = bars.gap}, bar(), bar()).frame(size, size);
}

ui::Node SpeakerGlyph::body(ui::ViewContext&) const {
    // Copied so that the drawing closure holds its own value and does not depend on this glyph
    // still existing when it runs.
    const bool mute = muted;
    return ui::Canvas([mute](ui::CanvasContext& canvas) {
               const double w = canvas.size().width;
               const double h = canvas.size().height;
               ui::Path speaker;
               speaker.moveTo({0.10 * w, 0.36 * h});
               speaker.lineTo({0.32 * w, 0.36 * h});
               speaker.lineTo({0.54 * w, 0.16 * h});
               speaker.lineTo({0.54 * w, 0.84 * h});
               speaker.lineTo({0.32 * w, 0.64 * h});
               speaker.lineTo({0.10 * w, 0.64 * h});
               speaker.closeSubpath();
               canvas.fill(speaker, ui::Color::primary);
               if (mute) {
                   ui::Path cross;
                   // The second moveTo starts a separate stroke, so the cross's two diagonals are
                   // not joined.
                   cross.moveTo({0.68 * w, 0.34 * h});
                   cross.lineTo({0.92 * w, 0.66 * h});
                   cross.moveTo({0.92 * w, 0.34 * h});
                   cross.lineTo({0.68 * w, 0.66 * h});
                   canvas.stroke(cross, ui::Color::primary,
                                 {.width = 1.6, .cap = ui::LineCap::round});
                   return;
               }
               // Both arcs share this centre, just right of the cone's edge at 0.54. At width 12
               // the outer one reaches 6.72 + 3.96 = 10.68, leaving room for half its stroke, 0.7.
               const ui::Point centre{0.56 * w, 0.5 * h};
               ui::Path inner;
               inner.addArc(centre, 0.18 * w, -42, 42);
               canvas.stroke(inner, ui::Color::primary, {.width = 1.5, .cap = ui::LineCap::round});
               ui::Path outer;
               outer.addArc(centre, 0.33 * w, -48, 48);
               canvas.stroke(outer, ui::Color::primary, {.width = 1.4, .cap = ui::LineCap::round});
           })
        .frame(size, size);
}

} // namespace qb
