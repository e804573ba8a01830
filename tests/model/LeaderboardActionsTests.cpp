/*
 * Checks the leaderboard from three sides: the learner's own row built from local stores, the
 * refresh that uploads that row and fetches the live ones, and the ranked list shown from both.
 * Tests put saved state and scripted replies in place, call start(), and drain the main queue
 * until loading ends. Expected lists come from the store's own practiceEntries and mergeRemote, so
 * the tests check which inputs the model ranks rather than repeat the ranking rules. Without live
 * rows the practice board is shown.
 */
#include "account/AccountKeys.h"
#include "core/stores/LeaderboardStore.h"
#include "core/stores/StreakStore.h"
#include "model/BackendFixture.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qb::test;
using qb::LeaderboardEntry;
using qb::LeaderboardSort;
using qb::LeaderboardStore;

// Has no SetUp, unlike the assistant's fixture: each test calls start() itself, after storing the
// session or streak days that the model should find.
class LeaderboardActions : public BackendFixture {};

TEST_F(LeaderboardActions, TheLocalRowCountsKeysStreakAndBestStreak) {
    // Monday to today (Wednesday): a streak of 3; the stored best is only 2.
    defaults->setText(qb::StreakStore::daysKey, "2024-05-13,2024-05-14,2024-05-15");
    defaults->setInt(qb::StreakStore::bestKey, 2);
    auto& m = start();
    std::set<std::string> keys;
    // The content lists only net.1 to net.3 as progress keys, yet the row must show 12: it counts
    // the completed ids, whether or not the content knows them.
    for (int i = 1; i <= 12; ++i)
        keys.insert("net." + std::to_string(i));
    m.progress().mergeCompletedIds(keys);

    const LeaderboardEntry row = m.localLeaderboardEntry();
    EXPECT_EQ(row.id, "local_user");
    EXPECT_EQ(row.exercisesDone, 12);
    EXPECT_EQ(row.streak, 3);
    EXPECT_EQ(row.bestStreak, 3);
    EXPECT_EQ(row.xp, 165);
    EXPECT_TRUE(row.isCurrentUser);
}

TEST_F(LeaderboardActions, TheLocalRowIsNamedByNicknameOrFallbackNeverByTheAccount) {
    auto& m = start();
    const LeaderboardEntry fresh = m.localLeaderboardEntry();
    EXPECT_EQ(fresh.xp, 0);
    EXPECT_EQ(fresh.exercisesDone, 0);
    EXPECT_EQ(fresh.name, "Ty");
    m.lang.set(qb::UiLang::en);
    EXPECT_EQ(m.localLeaderboardEntry().name, "You");

    storeSession();
    // This start() destroys the model that `m` refers to, so `m` must not be used from here on;
    // the lines below go through `model`. The name is Czech again because the language set above
    // does not outlive the restart.
    EXPECT_EQ(start().localLeaderboardEntry().name, "Ty");
    model->leaderboard().setNickname("Quill");
    EXPECT_EQ(model->localLeaderboardEntry().name, "Quill");
}

TEST_F(LeaderboardActions, BeforeALiveRefreshThePracticeBoardIsShown) {
    auto& m = start();
    // Each order is set on the model and passed to the expected list, so a board that ignored the
    // chosen order would fail.
    for (auto sort : {LeaderboardSort::xp, LeaderboardSort::streak, LeaderboardSort::exercises}) {
        m.leaderboardSort.set(sort);
        EXPECT_EQ(m.leaderboardEntries(),
                  LeaderboardStore::practiceEntries(m.localLeaderboardEntry(), sort));
    }
}

TEST_F(LeaderboardActions, OpeningClosesTheStreakSheetAndRefreshes) {
    answer("POST", getLeaderboard,
           reply(200, R"([{"user_id": "u9", "display_name": "Eva", "exercises_done": 40,
                               "streak": 5, "best_streak": 9, "xp": 535}])"));
    auto& m = start();
    m.streakModal.set(qb::StreakModal::hub());
    m.openLeaderboard();
    EXPECT_FALSE(m.streakModal().has_value());
    EXPECT_TRUE(m.leaderboardOpen());
    // Loading is set within openLeaderboard, before the queue runs, so the wait below cannot end
    // before the refresh has begun.
    EXPECT_TRUE(m.leaderboardLoading());
    ASSERT_TRUE(drainUntil([&] { return !m.leaderboardLoading(); }));
    EXPECT_TRUE(m.leaderboardLive());
    ASSERT_TRUE(m.remoteLeaderboard().has_value());
    EXPECT_EQ(m.remoteLeaderboard()->size(), 1u);
    EXPECT_EQ(m.leaderboardEntries(),
              LeaderboardStore::mergeRemote(*m.remoteLeaderboard(), m.localLeaderboardEntry(),
                                            LeaderboardSort::xp));
    // Signed out: the score is not uploaded, the board is still fetched.
    EXPECT_TRUE(calls(upsertScore).empty());

    // A refresh that fails keeps the last live rows but says they are not live.
    answer("POST", getLeaderboard, reply(500, "down"));
    // A copy, taken before the failing refresh, so the later comparison is not of the rows with
    // themselves.
    const auto rows = m.remoteLeaderboard();
    m.refreshLeaderboard();
    ASSERT_TRUE(drainUntil([&] { return !m.leaderboardLoading(); }));
    EXPECT_FALSE(m.leaderboardLive());
    EXPECT_EQ(m.remoteLeaderboard(), rows);
}

TEST_F(LeaderboardActions, ASignedInRefreshUploadsTheLocalRow) {
    storeSession();
    answer("POST", upsertScore, reply(204, ""));
    answer("POST", getLeaderboard, reply(200, "[]"));
    auto& m = start();
    m.leaderboard().setNickname("Quill");
    m.refreshLeaderboard();
    ASSERT_TRUE(drainUntil([&] { return !m.leaderboardLoading(); }));
    // Checked as soon as loading ends, so the upload must have reached the server by then. The
    // ASSERT also guards the index below.
    ASSERT_EQ(calls(upsertScore).size(), 1u);
    EXPECT_EQ(calls(upsertScore)[0].body,
              R"({"p_best_streak":0,"p_display_name":"Quill","p_exercises_done":0,"p_streak":0})");
    EXPECT_FALSE(m.leaderboardLive()) << "an empty board is not live";
    EXPECT_FALSE(m.remoteLeaderboard().has_value());
}

TEST_F(LeaderboardActions, ASignedInLearnerWithoutNicknamePublishesNoPartOfTheirAddress) {
    storeSession();
    // Has to follow storeSession(), which writes a display name of its own, and precede start().
    defaults->setText(qb::accountKeys::userDisplay, "jana.novakova@example.cz");
    answer("POST", upsertScore, reply(204, ""));
    answer("POST", getLeaderboard,
           reply(200, R"([{"user_id": "user-1", "display_name": "Student", "exercises_done": 0},
                          {"user_id": "u9", "display_name": "Eva", "exercises_done": 4}])"));
    auto& m = start();
    m.refreshLeaderboard();
    ASSERT_TRUE(drainUntil([&] { return !m.leaderboardLoading(); }));
    ASSERT_EQ(calls(upsertScore).size(), 1u);
    EXPECT_EQ(
        calls(upsertScore)[0].body,
        R"({"p_best_streak":0,"p_display_name":"Student","p_exercises_done":0,"p_streak":0})");
    // The server's row for user-1 is recognised as the learner's own and shown under the local
    // fallback "Ty", while "Student" is the name that was published.
    const auto rows = m.leaderboardEntries();
    const auto own =
        std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.isCurrentUser; });
    ASSERT_NE(own, rows.end());
    EXPECT_EQ(own->name, "Ty");

    // With a nickname set, the next upload carries it in place of "Student", and its accented
    // letter goes out as plain UTF-8, not as an escape.
    m.leaderboard().setNickname("Kája");
    m.refreshLeaderboard();
    ASSERT_TRUE(drainUntil([&] { return !m.leaderboardLoading(); }));
    ASSERT_EQ(calls(upsertScore).size(), 2u);
    EXPECT_EQ(calls(upsertScore)[1].body,
              R"({"p_best_streak":0,"p_display_name":"Kája","p_exercises_done":0,"p_streak":0})");
}

TEST_F(LeaderboardActions, OtherLearnersNamesAreCleanedWhenTheyArrive) {
    // In a raw string the backslash sequences stay as written, so it is the JSON parser that turns
    // them into a right-to-left override and line breaks. The override must vanish and the run of
    // white space shrink to one space; a blank or missing name becomes "Student".
    answer("POST", getLeaderboard,
           reply(200, R"([{"user_id": "a", "display_name": "Eva\u202e\n\n  Nová"},
                          {"user_id": "a", "display_name": "  "},
                          {"user_id": "c", "exercises_done": 9223372036854775807}])"));
    auto& m = start();
    m.refreshLeaderboard();
    ASSERT_TRUE(drainUntil([&] { return !m.leaderboardLoading(); }));
    ASSERT_TRUE(m.remoteLeaderboard().has_value());
    std::vector<std::string> names;
    for (const auto& row : *m.remoteLeaderboard())
        names.push_back(row.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Eva Nová", "Student", "Student"}));
    // Three fetched rows plus the learner's own make 4: the two rows with id "a" are not merged.
    EXPECT_EQ(m.leaderboardEntries().size(), 4u)
        << "duplicate ids and huge counters keep their rows";
}

// The rows are kept between rebuilds: after each change they are the rows ranked afresh from
// the learner's own row, the live rows and the order.
TEST_F(LeaderboardActions, TheKeptRowsFollowEverythingTheyAreRankedFrom) {
    auto& m = start();
    // Ranks from scratch on each call, with the model's present values, and falls back to the
    // practice board when the live rows are absent or empty. It is the reference that the kept
    // rows are compared with.
    const auto ranked = [&m] {
        const LeaderboardEntry local = m.localLeaderboardEntry();
        if (const auto& remote = m.remoteLeaderboard(); remote && !remote->empty())
            return LeaderboardStore::mergeRemote(*remote, local, m.leaderboardSort());
        return LeaderboardStore::practiceEntries(local, m.leaderboardSort());
    };
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    // The steps run in this order and build on each other. The in-place change needs the live row
    // set before it, since it calls front(). The language comes after the nickname is cleared,
    // because a nickname would hide the change from "Ty" to "You".
    const std::vector<Step> steps{
        {"a nickname", [&m] { m.leaderboard().setNickname("Quill"); }},
        {"an exercise done", [&m] { m.progress().mark("net.1"); }},
        // Today is studied already when the model starts.
        {"two days passing with no write", [this] { clock->advance(std::chrono::hours(48)); }},
        {"a study day", [&m] { m.recordStreakActivity(); }},
        {"live rows",
         [&m] {
             // With 5000 xp and no exercises this row leads by xp but falls behind the learner's
             // one exercise in the next step, so changing the order visibly swaps the rows.
             m.remoteLeaderboard.set(std::vector<LeaderboardEntry>{
                 {.id = "r1", .name = "Zora", .xp = 5000, .exercisesDone = 0, .streak = 4}});
         }},
        // Ahead or equal in exercises, the learner's own row comes first.
        {"another order", [&m] { m.leaderboardSort.set(LeaderboardSort::exercises); }},
        {"live rows changed in place",
         [&m] { m.remoteLeaderboard.update([](auto& rows) { rows->front().streak = 90; }); }},
        {"the nickname cleared", [&m] { m.leaderboard().setNickname(""); }},
        {"a language", [&m] { m.lang.set(qb::UiLang::en); }},
    };
    EXPECT_EQ(m.leaderboardEntries(), ranked());
    for (const Step& step : steps) {
        // Reading the list before the step makes the model build its rows, so rows left stale by
        // the step would show. It is a copy, as the step may replace them.
        const std::vector<LeaderboardEntry> before = m.leaderboardEntries();
        step.act();
        const std::vector<LeaderboardEntry> expected = ranked();
        // Guards the test itself: a step that leaves the ranking as it was could not reveal stale
        // rows.
        EXPECT_NE(before, expected) << step.name << " changed nothing";
        EXPECT_EQ(m.leaderboardEntries(), expected) << step.name;
    }
}

} // namespace
