#pragma once

#include <cstdint>
#include <string>

namespace qb {

// The stage layout of a beat: title slate, point split or tip spotlight.
enum class VideoBeatKind { intro, point, tip };

// One narration beat: a caption spoken, shown and timed as one unit. Ids are "s" + scene
// index + "_intro", "_b" + point number or "_tip", unique within a video.
struct VideoBeat {
    std::string id{};
    std::string text{};
    VideoBeatKind kind = VideoBeatKind::intro;
    std::int64_t pointIndex = -1; // position in the scene's point lines; -1 for intro and tip
    double durationSec = 0;
    double startInSceneSec = 0;

    bool operator==(const VideoBeat&) const = default;
};

} // namespace qb
