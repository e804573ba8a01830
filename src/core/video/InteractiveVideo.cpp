#include "core/video/InteractiveVideo.h"

#include <algorithm>

namespace qb {

std::int64_t InteractiveVideo::checkpointCount() const {
    return std::count_if(scenes.begin(), scenes.end(),
                         [](const VideoScene& scene) { return scene.checkpoint.has_value(); });
}

double InteractiveVideo::totalDuration() const {
    double total = 0;
    for (const auto& scene : scenes)
        total += scene.durationSec;
    return total;
}

VideoPosition InteractiveVideo::sceneAt(double t) const {
    if (scenes.empty())
        return {};
    const double total = totalDuration();
    t = std::min(std::max(t, 0.0), total <= 1 ? 1.0 : total);
    const auto last = static_cast<std::int64_t>(scenes.size()) - 1;
    for (const auto& scene : scenes) {
        if (scene.startSec + scene.durationSec > t || scene.index == last) {
            const double elapsed = std::min(std::max(t - scene.startSec, 0.0), scene.durationSec);
            return {scene.index, elapsed};
        }
    }
    // Only reached when the scenes' indexes do not match their positions.
    return {scenes.back().index, scenes.back().durationSec};
}

} // namespace qb
