/*
 * Builds the ranked leaderboard from the learner's own totals and the rows last fetched.
 * refreshLeaderboard sends the local figures and stores the live rows that come back;
 * leaderboardEntries merges those rows with the local entry, or falls back to practice entries
 * when there are none. The ranking is cached and worked out again only when one of its inputs
 * changes.
 */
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
    const StreakSummary& streak = m_streak->summary();
    entry.streak = streak.current;
    entry.bestStreak = streak.best;
    // 12 exercises and a best streak of 4 give 120 + 60 = 180; a negative best streak adds
    // nothing.
    entry.xp = 10 * entry.exercisesDone + 15 * std::max<std::int64_t>(entry.bestStreak, 0);
    entry.isCurrentUser = true;
    return entry;
}

const std::vector<LeaderboardEntry>& AppModel::leaderboardEntries() const {
    LeaderboardEntry local = localLeaderboardEntry();
    // The local entry is rebuilt on each call and compared by value, so new progress is noticed
    // without a revision of its own. The returned reference points into the cache, and a later
    // call that ranks again changes what it refers to.
    if (m_rankedLeaderboard && m_rankedLeaderboard->local == local &&
        m_rankedLeaderboard->remoteRevision == remoteLeaderboard.revision() &&
        m_rankedLeaderboard->sort == leaderboardSort())
        return m_rankedLeaderboard->entries;
    std::vector<LeaderboardEntry> entries;
    if (const auto& remote = remoteLeaderboard(); remote && !remote->empty())
        entries = LeaderboardStore::mergeRemote(*remote, local, leaderboardSort());
    else
        entries = LeaderboardStore::practiceEntries(local, leaderboardSort());
    // The local entry is moved only now, after the ranking above has read it.
    m_rankedLeaderboard = RankedLeaderboard{.local = std::move(local),
                                            .remoteRevision = remoteLeaderboard.revision(),
                                            .sort = leaderboardSort(),
                                            .entries = std::move(entries)};
    return m_rankedLeaderboard->entries;
}

void AppModel::openLeaderboard() {
    streakModal.set(std::nullopt);
    // The board opens at once with the rows already held; the refresh fills in later.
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
                // Changed rows raise this field's revision, which makes leaderboardEntries discard
                // its cached ranking.
                model.remoteLeaderboard.set(std::move(rows));
                model.leaderboardLive.set(true);
            } else {
                model.leaderboardLive.set(false);
            }
        }));
}

} // namespace qb
