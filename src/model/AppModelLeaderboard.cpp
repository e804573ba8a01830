#include "core/stores/LeaderboardStore.h"
#include "core/stores/ProgressSums.h"
#include "core/stores/StreakStore.h"
#include "model/AppModel.h"

#include <algorithm>

namespace qb {

LeaderboardEntry AppModel::localLeaderboardEntry() const {
    LeaderboardEntry entry;
    entry.id = "local_user";
    entry.name = m_leaderboard->resolvedName(m_content->tr("lb_default_you", lang()));
    entry.exercisesDone = m_progressSums->completedCount();
    entry.streak = m_streak->currentStreak();
    entry.bestStreak = std::max(m_streak->bestStreak(), entry.streak);
    entry.xp = 10 * entry.exercisesDone + 15 * std::max<std::int64_t>(entry.bestStreak, 0);
    entry.isCurrentUser = true;
    return entry;
}

std::vector<LeaderboardEntry> AppModel::leaderboardEntries() const {
    const LeaderboardEntry local = localLeaderboardEntry();
    if (const auto& remote = remoteLeaderboard(); remote && !remote->empty())
        return LeaderboardStore::mergeRemote(*remote, local, leaderboardSort());
    return LeaderboardStore::practiceEntries(local, leaderboardSort());
}

void AppModel::openLeaderboard() {
    streakModal.set(std::nullopt);
    leaderboardOpen.set(true);
    refreshLeaderboard();
}

void AppModel::refreshLeaderboard() {
    const LeaderboardEntry local = localLeaderboardEntry();
    leaderboardLoading.set(true);
    // Only a chosen nickname is published; without one the board shows its default name.
    m_accountSync->syncLeaderboard(
        m_leaderboard->nickname(), local.exercisesDone, local.streak, local.bestStreak,
        weakly([](AppModel& model, std::optional<std::vector<LeaderboardEntry>> rows, bool isLive) {
            model.leaderboardLoading.set(false);
            // A refresh without live rows keeps the last live rows, marked as not live.
            if (isLive && rows && !rows->empty()) {
                // Other learners' names are untrusted: cleaned once, so every view agrees.
                for (auto& row : *rows)
                    row.name = LeaderboardStore::cleanRemoteName(row.name);
                model.remoteLeaderboard.set(std::move(rows));
                model.leaderboardLive.set(true);
            } else {
                model.leaderboardLive.set(false);
            }
        }));
}

} // namespace qb
