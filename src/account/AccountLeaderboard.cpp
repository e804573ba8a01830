#include "account/AccountSyncCore.h"
#include "core/content/Trim.h"
#include "platform/Graphemes.h"
#include "platform/WorkQueue.h"

#include <algorithm>
#include <limits>

namespace qb {

using backendJson::Json;

namespace {

// 10 points an exercise and 15 a best-streak day, held at the largest value rather than wrapped.
std::int64_t defaultXp(std::int64_t exercisesDone, std::int64_t bestStreak) {
    std::int64_t exercises = 0;
    std::int64_t streak = 0;
    std::int64_t xp = 0;
    if (__builtin_mul_overflow(std::max<std::int64_t>(exercisesDone, 0), 10, &exercises) ||
        __builtin_mul_overflow(std::max<std::int64_t>(bestStreak, 0), 15, &streak) ||
        __builtin_add_overflow(exercises, streak, &xp))
        return std::numeric_limits<std::int64_t>::max();
    return xp;
}

LeaderboardEntry entryOf(const Json& row, size_t index, const std::string& userId) {
    LeaderboardEntry entry;
    entry.id = backendJson::text(row, "user_id").value_or("u_" + std::to_string(index));
    entry.name = backendJson::text(row, "display_name").value_or("Student");
    entry.exercisesDone = backendJson::integral(row, "exercises_done").value_or(0);
    entry.streak = backendJson::integral(row, "streak").value_or(0);
    entry.bestStreak = backendJson::integral(row, "best_streak").value_or(entry.streak);
    entry.xp =
        backendJson::integral(row, "xp").value_or(defaultXp(entry.exercisesDone, entry.bestStreak));
    entry.isCurrentUser = !userId.empty() && entry.id == userId;
    return entry;
}

} // namespace

void AccountSync::syncLeaderboard(const std::string& displayName, std::int64_t exercisesDone,
                                  std::int64_t streak, std::int64_t bestStreak,
                                  LeaderboardCallback cb) {
    std::string name(trimWhitespace(displayName));
    if (name.empty())
        name = "Student";
    name = std::string(firstCharacters(name, 32));
    std::int64_t shownStreak = std::max<std::int64_t>(streak, 0);
    Json upload{{"p_display_name", name},
                {"p_exercises_done", std::max<std::int64_t>(exercisesDone, 0)},
                {"p_streak", shownStreak},
                {"p_best_streak", std::max(bestStreak, shownStreak)}};

    auto const onFailure = [core = m_core, cb](const std::string&) {
        core->onMain([cb] {
            if (cb)
                cb(std::nullopt, false);
        });
    };
    m_queue->post(onFailure, [core = m_core, upload, cb](std::stop_token stop) {
        auto answer = [&](std::optional<std::vector<LeaderboardEntry>> rows, bool isLive) {
            core->onMain([cb, rows = std::move(rows), isLive] {
                if (cb)
                    cb(rows, isLive);
            });
        };
        BackendConfig cfg = core->resolvedConfig();
        if (!cfg.isComplete()) {
            answer(std::nullopt, false);
            return;
        }
        Session current = core->session(cfg);
        std::string token = current.accessToken;

        if (current.isSignedIn()) {
            std::string url = cfg.url + "/rest/v1/rpc/upsert_leaderboard_score";
            auto outcome = core->request("POST", url, cfg.anonKey, token, {}, upload, stop);
            auto* result = std::get_if<HttpResult>(&outcome);
            if (result && result->code == 401 && !core->refreshSession(cfg, stop)) {
                token = core->session(cfg).accessToken;
                if (!token.empty())
                    core->request("POST", url, cfg.anonKey, token, {}, upload, stop);
            }
        }

        auto fetched = core->request("POST", cfg.url + "/rest/v1/rpc/get_leaderboard", cfg.anonKey,
                                     token, {}, Json{{"p_limit", 50}}, stop);
        auto* result = std::get_if<HttpResult>(&fetched);
        if (!result || !isSuccess(result->code)) {
            answer(std::nullopt, false);
            return;
        }
        auto rows = backendJson::parse(result->body);
        if (!rows || !rows->is_array() || rows->empty() ||
            !std::all_of(rows->begin(), rows->end(),
                         [](const Json& row) { return row.is_object(); })) {
            answer(std::nullopt, false);
            return;
        }
        std::vector<LeaderboardEntry> entries;
        for (size_t i = 0; i < rows->size(); ++i)
            entries.push_back(entryOf((*rows)[i], i, current.userId));
        answer(std::move(entries), true);
    });
}

} // namespace qb
