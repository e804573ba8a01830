#pragma once

#include "core/video/VideoVisualTheme.h"
#include "ui/Node.h"
#include "video/player/VideoPlayer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qb {

// The animated diagram of the video's theme on a dark card, with the scene's keywords as chips
// along the bottom (one lit in step with the points). Every motion follows the player's
// animation clock, so the picture stands still while the player is paused. The layers that
// move are parts of their own that follow the clock: a step builds them again and nothing
// else of the panel (the card, the still layers, the chips).
struct VideoDiagramPanel {
    std::shared_ptr<VideoPlayer> player;
    VideoVisualTheme theme;
    ui::Color accentColor;
    std::vector<std::string> keywords;
    std::int64_t activeBeatIndex = 0;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
