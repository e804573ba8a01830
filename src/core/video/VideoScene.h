#pragma once

#include "core/video/VideoBeat.h"
#include "core/video/VideoCheckpoint.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// One scene of a video. The builders keep its beats gapless from 0, their durations summing
// to `durationSec`, and `startSec` the sum of the durations of the scenes before it.
struct VideoScene {
    std::int64_t index = 0; // position in the video; also its identity
    std::string kicker{};
    std::string title{};
    std::vector<std::string> beats{}; // the point lines as the stage shows them
    std::optional<std::string> tip{};
    std::optional<std::string> codeSnippet{};
    std::vector<std::string> keywords{}; // at most 4 chips
    std::vector<VideoBeat> timelineBeats{};
    double durationSec = 0;
    double startSec = 0;
    std::optional<VideoCheckpoint> checkpoint{}; // asked when the scene ends

    // The beat playing at a time within the scene (clamped to the scene): the first that
    // ends strictly after it, else the last; nothing without beats.
    const VideoBeat* activeTimelineBeat(double elapsedInScene) const;
    // The active beat's text, else the title, else the first point line, else empty.
    const std::string& activeCaption(double elapsedInScene) const;

    bool operator==(const VideoScene&) const = default;
};

} // namespace qb
