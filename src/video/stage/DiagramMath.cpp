#include "video/stage/DiagramMath.h"

#include <algorithm>
#include <cmath>

namespace qb {

std::int64_t activeKeywordIndex(std::size_t keywordCount, std::int64_t activeBeatIndex) {
    if (keywordCount == 0)
        return -1;
    const auto count = static_cast<std::int64_t>(keywordCount);
    return std::max<std::int64_t>(activeBeatIndex, 0) % count;
}

std::size_t timelineMilestoneCount(std::size_t keywordCount) {
    return keywordCount >= 4 ? 4 : 3;
}

bool timelineMilestoneReached(std::size_t index, std::size_t count, double sceneProgress) {
    const double p = std::isnan(sceneProgress) ? 0 : std::clamp(sceneProgress, 0.0, 1.0);
    const double at = count > 1 ? static_cast<double>(index) / static_cast<double>(count - 1) : 0;
    return at <= p + 0.06;
}

} // namespace qb
