#pragma once

#include <optional>
#include <string_view>

namespace qb {

// The three orders of the leaderboard, in this order.
enum class LeaderboardSort { xp, streak, exercises };

// "xp", "streak" or "exercises".
std::string_view leaderboardSortText(LeaderboardSort sort);
// Exactly one of those three texts; nothing for any other.
std::optional<LeaderboardSort> leaderboardSortFromText(std::string_view text);

} // namespace qb
