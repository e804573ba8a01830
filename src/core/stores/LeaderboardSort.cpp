/*
 * Translates the leaderboard orders to their text names and back, with the reading side built on
 * the writing side so the two cannot disagree.
 */
#include "core/stores/LeaderboardSort.h"

namespace qb {

std::string_view leaderboardSortText(LeaderboardSort sort) {
    switch (sort) {
    case LeaderboardSort::xp:
        return "xp";
    case LeaderboardSort::streak:
        return "streak";
    case LeaderboardSort::exercises:
        return "exercises";
    }
    // Reached only by a value outside the enum.
    return "xp";
}

std::optional<LeaderboardSort> leaderboardSortFromText(std::string_view text) {
    for (auto sort : {LeaderboardSort::xp, LeaderboardSort::streak, LeaderboardSort::exercises})
        if (leaderboardSortText(sort) == text)
            return sort;
    return std::nullopt;
}

} // namespace qb
