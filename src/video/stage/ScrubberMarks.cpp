#include "video/stage/ScrubberMarks.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

double clampedFraction(double value, double low, double high) {
    return std::isnan(value) ? low : std::clamp(value, low, high);
}

} // namespace

ScrubberMarks scrubberMarks(const InteractiveVideo& video, double currentTime,
                            const std::map<std::string, bool>& results) {
    const double total = video.totalDuration();
    const auto along = [total](double t) { return total > 1 ? t / total : t; };
    ScrubberMarks marks;
    marks.progress = scrubberProgress(video, currentTime);
    for (const VideoScene& scene : video.scenes) {
        if (scene.index > 0)
            marks.chapters.push_back(clampedFraction(along(scene.startSec), 0, 1));
        if (scene.checkpoint) {
            const auto result = results.find(scene.checkpoint->id);
            marks.checkpoints.push_back(
                {clampedFraction(along(scene.startSec + scene.durationSec - 0.12), 0.02, 0.98),
                 result != results.end() && result->second});
        }
    }
    return marks;
}

double scrubberProgress(const InteractiveVideo& video, double currentTime) {
    return clampedFraction(currentTime / std::max(video.totalDuration(), 1.0), 0, 1);
}

double scrubFraction(double x, double width) {
    return clampedFraction(x / std::max(width, 1.0), 0, 1);
}

} // namespace qb
