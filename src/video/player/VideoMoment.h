#pragma once

#include "core/video/InteractiveVideo.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qb {

// What the stage shows at the player's current time, worked out from the playing video. The
// pointers and the caption point into the player's playing video: read them before the player
// changes again.
struct VideoMoment {
    VideoPosition position{};          // the scene index and the time within it
    const VideoScene* scene = nullptr; // none only for a video without scenes
    const VideoBeat* activeBeat = nullptr;
    std::string_view caption{};
    double sceneProgress = 0; // 0 to 1 (seconds for a scene of 1 s or less)
    double beatProgress = 0;  // 0 to 1 through the active beat
    // How far the recording's words have got into the active beat, when its timeline says.
    std::optional<std::int64_t> studioSpokenChar{};
    // The caption's karaoke split: the part already spoken, in UTF-16 units and as the byte
    // length of the caption's UTF-8 that shows bright.
    std::int64_t captionLength = 0;
    std::int64_t spokenUnits = 0;
    std::size_t spokenBytes = 0;
};

} // namespace qb
