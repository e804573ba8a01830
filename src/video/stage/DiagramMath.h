#pragma once

#include <cstddef>
#include <cstdint>

namespace qb {

// The keyword chip lit with the narration: -1 without keywords, else the point index (at
// least 0) wrapping round the keywords.
std::int64_t activeKeywordIndex(std::size_t keywordCount, std::int64_t activeBeatIndex);

// The timeline diagram's milestones: 4 with at least 4 keywords, else 3; milestone i of n is
// reached once the scene's progress (clamped to 0…1) is within 0.06 of i / (n - 1).
std::size_t timelineMilestoneCount(std::size_t keywordCount);
bool timelineMilestoneReached(std::size_t index, std::size_t count, double sceneProgress);

} // namespace qb
