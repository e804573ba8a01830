#pragma once

#include "core/video/VideoCheckpoint.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace qb {

// Everything the video player keeps while it shows one video. The player changes it; views
// read it.
struct VideoPlayerState {
    using TimePoint = std::chrono::steady_clock::time_point;

    bool isPlaying = false; // the clock advances
    double currentTimeSec = 0;
    double animTime = 0; // the stage's animation clock; advances only while the clock runs
    int speedIdx = 1;    // into VideoPlayer::speedSteps; 1 is normal speed
    bool soundEnabled = true;
    bool captionsEnabled = true;
    std::optional<VideoCheckpoint> activeCheckpoint{}; // asked now; the clock stands
    std::int64_t activeCheckpointSceneIdx = -1;
    bool completed = false;
    // Per checkpoint id: the option picked, whether the answer was right, which were closed
    // (never asked again until replay) and which recall answers are shown.
    std::map<std::string, std::int64_t> checkpointSelections{};
    std::map<std::string, bool> checkpointResults{};
    std::set<std::string> checkpointHandled{};
    std::set<std::string> recallRevealed{};
    // Speech narration's hold on the current beat.
    std::string lastBeatId{};
    TimePoint beatEnteredAt{};
    double beatHoldSec = 0;
    bool isScrubbing = false;
    bool wasPlayingBeforeScrub = false;
};

} // namespace qb
