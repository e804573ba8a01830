#pragma once

#include "ui/Node.h"

namespace qb {

// The two bars of the pause button, in the surrounding foreground colour.
struct PauseGlyph {
    double size = 13;
    ui::Node body(ui::ViewContext& context) const;
};

// A speaker with two sound waves, or with a cross when muted, in the surrounding foreground.
struct SpeakerGlyph {
    bool muted = false;
    double size = 12;
    ui::Node body(ui::ViewContext& context) const;
};

// The measures of the pause bars at a glyph size.
struct PauseBarMetrics {
    double width;
    double height;
    double gap;
    double cornerRadius;
};
PauseBarMetrics pauseBarMetrics(double size);

} // namespace qb
