#include "AccountSyncFixture.h"

using namespace qb;
using namespace qb::test;
using Json = nlohmann::json;

namespace {

const std::string uploadPath = "/rest/v1/rpc/upsert_leaderboard_score";
const std::string boardPath = "/rest/v1/rpc/get_leaderboard";

class LeaderboardTest : public AccountSyncTest {
protected:
    std::optional<std::vector<LeaderboardEntry>> rows;
    bool live = false;

    void refresh(const std::string& name, std::int64_t done, std::int64_t streak,
                 std::int64_t best) {
        bool answered = false;
        account().syncLeaderboard(name, done, streak, best, [&](auto entries, bool isLive) {
            rows = entries;
            live = isLive;
            answered = true;
        });
        ASSERT_TRUE(drainUntil(mainQueue, [&] { return answered; }));
    }
};

} // namespace

TEST_F(LeaderboardTest, TheUploadIsCleanedAndClamped) {
    storeSession();
    struct Case {
        std::string name;
        std::int64_t done, streak, best;
        Json expected;
    };
    std::string forty = "Příliš žluťoučký kůň úpěl ďábelské ódy!!";
    // A letter written with a combining accent counts as one character and is not cut apart.
    std::string combining = std::string(31, 'a') + "e\u0301zzz";
    std::vector<Case> cases = {
        {"  \n",
         3,
         2,
         5,
         {{"p_display_name", "Student"},
          {"p_exercises_done", 3},
          {"p_streak", 2},
          {"p_best_streak", 5}}},
        {forty,
         -4,
         -1,
         -9,
         {{"p_display_name", "Příliš žluťoučký kůň úpěl ďábels"},
          {"p_exercises_done", 0},
          {"p_streak", 0},
          {"p_best_streak", 0}}},
        {combining,
         0,
         0,
         0,
         {{"p_display_name", std::string(31, 'a') + "e\u0301"},
          {"p_exercises_done", 0},
          {"p_streak", 0},
          {"p_best_streak", 0}}},
        {" Ada ",
         1,
         7,
         2,
         {{"p_display_name", "Ada"},
          {"p_exercises_done", 1},
          {"p_streak", 7},
          {"p_best_streak", 7}}},
    };
    for (const auto& c : cases) {
        server.clearRequests();
        refresh(c.name, c.done, c.streak, c.best);
        auto sent = requestsTo(uploadPath);
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(bodyOf(sent[0]), c.expected);
        EXPECT_EQ(sent[0].header("authorization"), "Bearer access-1");
        EXPECT_EQ(bodyOf(requestsTo(boardPath).at(0)), (Json{{"p_limit", 50}}));
    }
}

TEST_F(LeaderboardTest, RowsTakeTheirDefaultsAndTheLearnersRowIsMarked) {
    storeSession("access-1", "refresh-1", "me");
    server.on("POST", boardPath, reply(200, R"([
        {"user_id":"me","display_name":"Ada","exercises_done":12,"streak":3,"best_streak":4,"xp":999},
        {"user_id":"u-b","display_name":"","exercises_done":4,"streak":2},
        {"user_id":"u-c","exercises_done":-5,"streak":1,"best_streak":2},
        {"display_name":"Nobody","exercises_done":2.0,"streak":"7","xp":1.5}
    ])"));
    refresh("Ada", 12, 3, 4);
    ASSERT_TRUE(live);
    ASSERT_TRUE(rows);
    std::vector<LeaderboardEntry> expected = {
        {"me", "Ada", 999, 12, 3, 4, true},
        {"u-b", "", 70, 4, 2, 2, false},
        {"u-c", "Student", 30, -5, 1, 2, false},
        {"u_3", "Nobody", 20, 2, 0, 0, false},
    };
    EXPECT_EQ(*rows, expected);
}

TEST_F(LeaderboardTest, NothingLiveGivesNoRows) {
    for (const auto& answer :
         {reply(200, "[]"), reply(500, "[{\"user_id\":\"a\"}]"), reply(200, "{}"),
          reply(200, R"([{"user_id":"a"}, 3])"), reply(401, "[]")}) {
        server.set("POST", boardPath, {answer});
        live = true;
        refresh("Ada", 1, 1, 1);
        EXPECT_FALSE(rows) << answer.body;
        EXPECT_FALSE(live) << answer.body;
    }

    contentUrl = "";
    TearDown();
    server.clearRequests();
    refresh("Ada", 1, 1, 1);
    EXPECT_FALSE(rows);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(LeaderboardTest, SignedOutTheBoardIsFetchedWithoutUploadOrBearer) {
    server.on("POST", boardPath, reply(200, R"([{"user_id":"me"}])"));
    refresh("Ada", 1, 1, 1);
    EXPECT_TRUE(live);
    EXPECT_FALSE(rows->at(0).isCurrentUser);
    EXPECT_TRUE(requestsTo(uploadPath).empty());
    EXPECT_FALSE(requestsTo(boardPath).at(0).hasHeader("authorization"));
}

TEST_F(LeaderboardTest, ARefusedUploadIsRenewedAndRepeatedAndTheBoardUsesTheNewToken) {
    storeSession();
    server.set("POST", uploadPath, {reply(401, "{}"), reply(200, "")});
    server.set("POST", "/auth/v1/token?grant_type=refresh_token",
               {reply(200, R"({"access_token":"access-2"})")});
    server.on("POST", boardPath, reply(200, R"([{"user_id":"user-1"}])"));
    refresh("Ada", 1, 1, 1);
    auto uploads = requestsTo(uploadPath);
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1].header("authorization"), "Bearer access-2");
    EXPECT_EQ(requestsTo(boardPath).at(0).header("authorization"), "Bearer access-2");
    EXPECT_TRUE(rows->at(0).isCurrentUser);

    // A failed renewal keeps the old token for the board and drops the upload.
    server.clearRequests();
    server.set("POST", uploadPath, {reply(401, "{}")});
    server.set("POST", "/auth/v1/token?grant_type=refresh_token", {reply(400, "{}")});
    refresh("Ada", 1, 1, 1);
    EXPECT_EQ(requestsTo(uploadPath).size(), 1u);
    EXPECT_EQ(requestsTo(boardPath).at(0).header("authorization"), "Bearer access-2");
}
