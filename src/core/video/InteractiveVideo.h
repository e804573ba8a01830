#pragma once

#include "core/video/VideoScene.h"
#include "core/video/VideoVisualTheme.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// Where a time falls on a video's time line: the scene's index and the time within it.
struct VideoPosition {
    std::int64_t index = 0;
    double elapsed = 0;

    bool operator==(const VideoPosition&) const = default;
};

// A narrated video generated from a lesson or a book: scenes of timed beats with captions,
// keyword chips, code and checkpoints, played by the video player. An immutable value: it is
// made anew whenever a video is opened and never stored. `id` is also the key of its watched
// mark.
struct InteractiveVideo {
    std::string id{};
    std::string title{};
    std::string subtitle{};
    std::string subjectKey{};
    std::string subjectLabel{};
    VideoVisualTheme visualTheme{};
    std::vector<VideoScene> scenes{};
    std::optional<std::string> targetPage{}; // the exercise the end card offers
    bool isBook = false;

    // The number of scenes that carry a checkpoint.
    std::int64_t checkpointCount() const;
    // The sum of the scene durations.
    double totalDuration() const;
    // The scene playing at `t` and the time within it: `t` is clamped to the video (to 1 s
    // when it lasts 1 s or less) and the last scene takes every later time. (0, 0) without
    // scenes.
    VideoPosition sceneAt(double t) const;

    bool operator==(const InteractiveVideo&) const = default;
};

} // namespace qb
