#pragma once

#include "core/video/VideoVisualTheme.h"
#include "ui/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qb {

// The animated diagram of the video's theme on a dark card, with the scene's keywords as chips
// along the bottom (one lit in step with the points). Every motion follows `animTime`, so the
// picture stands still while the player is paused.
struct VideoDiagramPanel {
    VideoVisualTheme theme;
    ui::Color accentColor;
    double animTime = 0;
    double sceneProgress = 0;
    std::vector<std::string> keywords;
    std::int64_t activeBeatIndex = 0;
    bool isSpeaking = false;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
