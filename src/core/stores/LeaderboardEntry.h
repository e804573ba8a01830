#pragma once

#include <cstdint>
#include <string>

namespace qb {

// One row of the leaderboard; lists identify it by `id` ("local_user" for the learner's own
// row, "rival_1" to "rival_10" for the practice rivals, the backend's id for live rows).
struct LeaderboardEntry {
    std::string id;
    std::string name;
    std::int64_t xp = 0;
    std::int64_t exercisesDone = 0;
    std::int64_t streak = 0;
    std::int64_t bestStreak = 0;
    bool isCurrentUser = false;

    bool operator==(const LeaderboardEntry&) const = default;
};

} // namespace qb
