#pragma once

#include "core/content/ColorMode.h"
#include "core/stores/LeaderboardEntry.h"
#include "core/stores/LeaderboardSort.h"
#include "theme/Rgb.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qb {

class AppModel;

// The five leagues by XP, lowest first.
enum class LeaderboardLeague { bronze, silver, gold, diamond, legend };

// The learner's row among the displayed rows and its rank (1 or more). Without a marked row
// the last row stands in; without rows, the local row at rank 1.
std::pair<LeaderboardEntry, std::int64_t> lbOwnEntry(const AppModel& vm,
                                                     const std::vector<LeaderboardEntry>& rows);

LeaderboardLeague lbLeague(std::int64_t xp);
std::string_view lbLeagueKey(LeaderboardLeague league);
Rgb lbLeagueColor(LeaderboardLeague league, ColorMode mode);
// Gold, silver and bronze for ranks 1 to 3; a neutral grey for every other rank.
Rgb lbMedalColor(std::int64_t rank, ColorMode mode);

// Up to two upper-case user-perceived characters for an avatar; "?" for a blank name.
std::string lbInitials(std::string_view name);

// The number a row shows for the sort, as a translated text.
std::string lbPrimaryMetric(const AppModel& vm, const LeaderboardEntry& entry,
                            LeaderboardSort sort);

// The rows' list identities: the row id, with a suffix for a repeated one, so that rows
// with the same id from the backend all stay on screen.
std::vector<std::string> lbRowKeys(const std::vector<LeaderboardEntry>& rows);

} // namespace qb
