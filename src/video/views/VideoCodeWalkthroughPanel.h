#pragma once

#include "ui/Node.h"
#include "ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace qb {

// A scene's code as a small editor window: numbered, coloured lines (the first 11) and a
// highlight that moves down them as the scene plays.
struct VideoCodeWalkthroughPanel {
    std::string snippet;
    ui::Color accentColor;
    double sceneProgress = 0;

    ui::Node body(ui::ViewContext& context) const;
};

// One line in its syntax colours, run by run; the runs' texts are the line.
std::vector<ui::TextRun> coloredLine(std::string_view line);

} // namespace qb
