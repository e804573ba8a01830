#include "video/TimelineApplication.h"

#include <algorithm>

namespace qb {

namespace {

const VideoSceneTiming* sceneTiming(const VideoAudioTimeline& timeline, std::int64_t index) {
    for (const auto& scene : timeline.scenes)
        if (scene.index == index)
            return &scene;
    return nullptr;
}

const VideoBeatTiming* beatTiming(const VideoSceneTiming& scene, const std::string& id) {
    for (const auto& beat : scene.beats)
        if (beat.id == id)
            return &beat;
    return nullptr;
}

} // namespace

InteractiveVideo applyingTimeline(const InteractiveVideo& video,
                                  const VideoAudioTimeline& timeline) {
    InteractiveVideo timed = video;
    for (auto& scene : timed.scenes) {
        const VideoSceneTiming* recorded = sceneTiming(timeline, scene.index);
        if (!recorded)
            continue;
        for (auto& beat : scene.timelineBeats) {
            if (const VideoBeatTiming* spoken = beatTiming(*recorded, beat.id)) {
                beat.durationSec = std::max(spoken->endInSceneSec - spoken->startInSceneSec, 0.25);
                beat.startInSceneSec = std::max(spoken->startInSceneSec, 0.0);
            }
        }
        scene.durationSec = std::max(recorded->endSec - recorded->startSec, 0.5);
        scene.startSec = std::max(recorded->startSec, 0.0);
    }
    return timed;
}

} // namespace qb
