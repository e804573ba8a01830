#include "core/video/VideoScene.h"

#include <algorithm>

namespace qb {

const VideoBeat* VideoScene::activeTimelineBeat(double elapsedInScene) const {
    if (timelineBeats.empty())
        return nullptr;
    // max before min: a negative duration never makes the clamp's bounds cross.
    const double t = std::min(std::max(elapsedInScene, 0.0), durationSec);
    for (const auto& beat : timelineBeats)
        if (beat.startInSceneSec + beat.durationSec > t)
            return &beat;
    return &timelineBeats.back();
}

const std::string& VideoScene::activeCaption(double elapsedInScene) const {
    static const std::string empty;
    if (const auto* beat = activeTimelineBeat(elapsedInScene); beat && !beat->text.empty())
        return beat->text;
    if (!title.empty())
        return title;
    if (!beats.empty() && !beats.front().empty())
        return beats.front();
    return empty;
}

} // namespace qb
