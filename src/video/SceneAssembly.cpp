#include "video/SceneAssembly.h"

#include "video/InteractiveVideoBuilder.h"

namespace qb {

VideoScene assembleScene(std::int64_t index, std::string kicker, std::string title,
                         std::vector<std::string> points, std::optional<std::string> tip,
                         std::vector<std::string> keywords, double startSec) {
    auto timed = InteractiveVideoBuilder::buildTimelineBeats(index, title, points, tip);
    VideoScene scene;
    scene.index = index;
    scene.kicker = std::move(kicker);
    scene.title = std::move(title);
    scene.beats = std::move(points);
    scene.tip = std::move(tip);
    scene.keywords = std::move(keywords);
    scene.timelineBeats = std::move(timed.beats);
    scene.durationSec = timed.durationSec;
    scene.startSec = startSec;
    return scene;
}

} // namespace qb
