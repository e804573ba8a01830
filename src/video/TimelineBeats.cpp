#include "video/InteractiveVideoBuilder.h"
#include "video/PointCleaning.h"

#include <algorithm>

namespace qb::InteractiveVideoBuilder {

namespace {

// The lower bound first, then the upper, as the estimates are defined.
double clampDuration(double value, double lower, double upper) {
    return std::min(std::max(value, lower), upper);
}

double introDuration(std::string_view text) {
    return clampDuration(0.25 * static_cast<double>(wordCount(text)) + 2.2, 2.4, 4.8);
}

double spokenLineDuration(std::string_view text) {
    return clampDuration(0.3 * static_cast<double>(wordCount(text)) + 3, 3.8, 9.5);
}

} // namespace

TimedBeats buildTimelineBeats(std::int64_t sceneIndex, std::string_view title,
                              const std::vector<std::string>& beats,
                              const std::optional<std::string>& tip) {
    const std::string idStem = "s" + std::to_string(sceneIndex);
    TimedBeats timed;
    double start = 0;
    auto add = [&](std::string id, std::string_view text, VideoBeatKind kind,
                   std::int64_t pointIndex, double duration) {
        timed.beats.push_back(
            VideoBeat{std::move(id), std::string(text), kind, pointIndex, duration, start});
        start += duration;
    };
    if (!title.empty())
        add(idStem + "_intro", title, VideoBeatKind::intro, -1, introDuration(title));
    for (std::size_t n = 0; n < beats.size(); ++n)
        add(idStem + "_b" + std::to_string(n), beats[n], VideoBeatKind::point,
            static_cast<std::int64_t>(n), spokenLineDuration(beats[n]));
    if (tip && !tip->empty())
        add(idStem + "_tip", *tip, VideoBeatKind::tip, -1, spokenLineDuration(*tip));
    if (timed.beats.empty())
        add(idStem + "_intro", "", VideoBeatKind::intro, -1, 5.0);
    timed.durationSec = start;
    return timed;
}

} // namespace qb::InteractiveVideoBuilder
