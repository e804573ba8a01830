// Feeds arbitrary bytes to the timeline parser. Besides the sanitizers' checks: a timeline that
// was read has at least one scene and lasts at least as long as its last scene says, and
// applying it to a video keeps every scene and beat and their lower bounds.
#include "video/TimelineApplication.h"
#include "video/VideoAudioTimeline.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

qb::InteractiveVideo sampleVideo() {
    qb::InteractiveVideo video;
    for (std::int64_t i = 0; i < 3; ++i) {
        qb::VideoScene scene;
        scene.index = i;
        scene.startSec = 5.0 * static_cast<double>(i);
        scene.durationSec = 5;
        scene.timelineBeats = {
            {"s" + std::to_string(i) + "_intro", "a", qb::VideoBeatKind::intro, -1, 2, 0},
            {"s" + std::to_string(i) + "_b0", "b", qb::VideoBeatKind::point, 0, 3, 2}};
        video.scenes.push_back(scene);
    }
    return video;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto timeline = qb::VideoAudioTimeline::parse(bytes);
    if (!timeline)
        return 0;
    if (timeline->scenes.empty() || timeline->durationSec < timeline->scenes.back().endSec)
        __builtin_trap();

    static const auto video = sampleVideo();
    const auto timed = qb::applyingTimeline(video, *timeline);
    if (timed.scenes.size() != video.scenes.size())
        __builtin_trap();
    for (const auto& scene : timed.scenes) {
        if (!(scene.durationSec >= 0.5) || !(scene.startSec >= 0) ||
            scene.timelineBeats.size() != 2)
            __builtin_trap();
        for (const auto& beat : scene.timelineBeats)
            if (!(beat.durationSec >= 0.25) || !(beat.startInSceneSec >= 0))
                __builtin_trap();
        for (const auto& beat : scene.timelineBeats)
            (void)timeline->spokenCharIndex(scene.index, beat.id, beat.startInSceneSec);
    }
    return 0;
}
