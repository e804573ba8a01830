#include "AccountSyncFixture.h"

using namespace qb;
using namespace qb::test;
namespace keys = qb::accountKeys;
using Json = nlohmann::json;

namespace {

const std::string mergePath = "/rest/v1/rpc/sync_progress";
const std::string refreshPath = "/auth/v1/token?grant_type=refresh_token";

class ProgressSyncTest : public AccountSyncTest {
protected:
    void runSync(std::set<std::string> local, bool interactive) {
        account().sync(std::move(local), interactive, collect());
        settle();
    }
};

} // namespace

TEST_F(ProgressSyncTest, SignedOutASilentSyncDoesNothingAndAnAskedOneSaysSo) {
    runSync({"a"}, false);
    EXPECT_TRUE(reports.empty());
    runSync({"a"}, true);
    EXPECT_EQ(seenStates(), std::vector<std::string>{"error/account_err_auth"});
    EXPECT_TRUE(requestsTo("/rest/").empty());

    contentUrl = "";
    TearDown();
    storeSession();
    reports.clear();
    runSync({"a"}, true);
    EXPECT_EQ(seenStates(), std::vector<std::string>{"error/account_err_config"});
}

TEST_F(ProgressSyncTest, TheBackendsAnswerIsTheMergedSet) {
    storeSession();
    server.on("POST", mergePath, reply(200, R"(["net.1", "  net.2 \n", ""])"));
    runSync({"z.9", "a.1", "net.1"}, true);
    EXPECT_EQ(seenStates(),
              (std::vector<std::string>{"syncing/account_syncing", "ok/account_synced"}));
    EXPECT_EQ(reports.back().state.messageCount, 2);
    EXPECT_EQ(reports.back().keys, (std::set<std::string>{"net.1", "net.2"}));
    auto sent = requestsTo(mergePath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"client_done":["a.1","net.1","z.9"]})");
    EXPECT_EQ(sent[0].header("authorization"), "Bearer access-1");

    // A silent sync reports its success only.
    reports.clear();
    runSync({"a.1"}, false);
    EXPECT_EQ(seenStates(), std::vector<std::string>{"ok/account_synced"});
}

TEST_F(ProgressSyncTest, ASuccessStatusWithoutAListOfKeysIsAFailure) {
    storeSession();
    for (const std::string& body :
         {std::string(R"({"done":["a"]})"), std::string(R"(["a", 1])"), std::string("")}) {
        server.set("POST", mergePath, {reply(200, body)});
        reports.clear();
        runSync({"a"}, true);
        EXPECT_EQ(statusAndKey(reports.back().state), "error/account_err_network") << body;
        EXPECT_FALSE(reports.back().keys) << body;
        reports.clear();
        runSync({"a"}, false);
        EXPECT_TRUE(reports.empty()) << body;
    }
    EXPECT_EQ(secret(keys::accessToken), "access-1");
}

TEST_F(ProgressSyncTest, WithoutTheMergeProcedureTheTableIsReadUnitedAndWritten) {
    storeSession("access-1", "refresh-1", "user one");
    server.on("POST", mergePath, reply(404, "{}"));
    const std::string readPath = "/rest/v1/user_progress?user_id=eq.user%20one&select=done";
    server.on("GET", readPath,
              reply(200, R"([{"done":["cloud.1"," net.1 "]},{"done":["ignored"]}])"));
    server.on("POST", "/rest/v1/user_progress?on_conflict=user_id", reply(201, ""));

    runSync({"net.1", "local.2"}, true);
    EXPECT_EQ(statusAndKey(reports.back().state), "ok/account_synced");
    EXPECT_EQ(reports.back().keys, (std::set<std::string>{"cloud.1", "local.2", "net.1"}));
    auto written = requestsTo("/rest/v1/user_progress?on_conflict=user_id");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].header("prefer"), "resolution=merge-duplicates,return=minimal");
    EXPECT_EQ(bodyOf(written[0]),
              (Json{{"user_id", "user one"}, {"done", {"cloud.1", "local.2", "net.1"}}}));

    // No row yet: the local keys alone.
    server.set("GET", readPath, {reply(200, "[]")});
    reports.clear();
    runSync({"only.local"}, true);
    EXPECT_EQ(reports.back().keys, (std::set<std::string>{"only.local"}));
}

TEST_F(ProgressSyncTest, AnUnreadableTableIsNeverOverwrittenWithThisDevicesKeys) {
    storeSession();
    server.on("POST", mergePath, reply(404, "{}"));
    for (const std::string& body :
         {std::string("<html>"), std::string(R"({"done":[]})"), std::string(R"(["row"])"),
          std::string(R"([{"done":"a,b"}])"), std::string(R"([{"done":["a",2]}])")}) {
        server.set("GET", "/rest/v1/user_progress?user_id=eq.user-1&select=done",
                   {reply(200, body)});
        reports.clear();
        runSync({"local"}, true);
        EXPECT_EQ(statusAndKey(reports.back().state), "error/account_err_network") << body;
    }
    EXPECT_TRUE(requestsTo("/rest/v1/user_progress?on_conflict").empty());
}

TEST_F(ProgressSyncTest, ARefusedSessionIsRenewedOnceAndRemovedWhenRefusedAgain) {
    storeSession();
    server.set("POST", mergePath, {reply(401, "{}"), reply(200, R"(["x"])")});
    server.on(
        "POST", refreshPath,
        reply(200,
              R"({"access_token":"access-2","refresh_token":"refresh-2","user":{"id":"user-2"}})"));
    runSync({}, false);
    EXPECT_EQ(seenStates(), std::vector<std::string>{"ok/account_synced"});
    EXPECT_EQ(secret(keys::accessToken), "access-2");
    EXPECT_EQ(secret(keys::refreshToken), "refresh-2");
    EXPECT_EQ(defaults->getText(keys::userId), "user-2");
    EXPECT_EQ(defaults->getText(keys::userDisplay), "Ada");

    // Refused again after the renewal: the session goes, and even a silent sync says so.
    server.set("POST", mergePath, {reply(401, "{}")});
    reports.clear();
    runSync({}, false);
    EXPECT_EQ(seenStates(), std::vector<std::string>{"error/account_err_auth"});
    EXPECT_FALSE(reports.back().state.isSignedIn);
    EXPECT_EQ(secret(keys::accessToken), "");
    EXPECT_EQ(requestsTo(refreshPath).size(), 2u);
}

TEST_F(ProgressSyncTest, TheRefreshAnswerDecidesWhatHappensToTheSession) {
    struct Case {
        ScriptedResponse refresh;
        std::string expected; // the interactive sync's final report
        bool sessionKept;
        std::string refreshAfter;
    };
    std::vector<Case> cases = {
        {reply(403, "{}"), "error/account_err_auth", false, ""},
        {reply(400, "{}"), "error/account_err_auth", false, ""},
        {reply(404, "{}"), "error/account_err_network", true, "refresh-1"},
        {reply(200, R"({"access_token":""})"), "error/account_err_network", true, "refresh-1"},
        {reply(200, "not json"), "error/account_err_network", true, "refresh-1"},
    };
    for (const auto& c : cases) {
        storeSession();
        server.set("POST", mergePath, {reply(401, "{}")});
        server.set("POST", refreshPath, {c.refresh});
        reports.clear();
        runSync({}, true);
        EXPECT_EQ(statusAndKey(reports.back().state), c.expected)
            << c.refresh.status << c.refresh.body;
        EXPECT_EQ(reports.back().state.isSignedIn, c.sessionKept) << c.refresh.body;
        EXPECT_EQ(secret(keys::refreshToken), c.refreshAfter) << c.refresh.body;
        if (c.sessionKept) {
            EXPECT_EQ(secret(keys::accessToken), "access-1");
        }
    }

    // Without a refresh token nothing is asked and the session is refused.
    storeSession("access-1", "");
    server.clearRequests();
    reports.clear();
    runSync({}, true);
    EXPECT_EQ(statusAndKey(reports.back().state), "error/account_err_auth");
    EXPECT_TRUE(requestsTo(refreshPath).empty());
}

TEST_F(ProgressSyncTest, OtherFailuresAreShownOnlyWhenAskedAndKeepTheSession) {
    storeSession();
    server.on("POST", mergePath, reply(500, "{}"));
    runSync({"a"}, false);
    EXPECT_TRUE(reports.empty());
    runSync({"a"}, true);
    EXPECT_EQ(seenStates(),
              (std::vector<std::string>{"syncing/account_syncing", "error/account_err_network"}));
    EXPECT_TRUE(reports.back().state.isSignedIn);
}

TEST_F(ProgressSyncTest, AnUnusableAddressIsReportedAsTheAddressAndKeepsTheSession) {
    storeSession();
    defaults->setText(keys::supabaseUrl, "https://exa mple.org");
    runSync({"a"}, false);
    EXPECT_TRUE(reports.empty());
    runSync({"a"}, true);
    EXPECT_EQ(seenStates(),
              (std::vector<std::string>{"syncing/account_syncing", "error/account_err_network"}));
    EXPECT_TRUE(reports.back().state.isSignedIn);
    EXPECT_EQ(secret(keys::accessToken), "access-1");
    EXPECT_TRUE(server.requests().empty());

    // Plain http to another machine: the address must use https.
    reports.clear();
    defaults->setText(keys::supabaseUrl, "http://backend.example");
    runSync({"a"}, true);
    EXPECT_EQ(seenStates(), (std::vector<std::string>{"error/account_err_https"}));
    EXPECT_EQ(secret(keys::accessToken), "access-1");
}

TEST_F(ProgressSyncTest, ABackendSlowerThanTheWaitIsANetworkFailure) {
    http = std::make_shared<CurlHttpClient>(
        HttpTimeouts{std::chrono::milliseconds(2000), std::chrono::milliseconds(150)});
    storeSession();
    server.on("POST", mergePath, reply(200, R"(["a"])", {}, std::chrono::milliseconds(500)));
    runSync({"a"}, true);
    EXPECT_EQ(statusAndKey(reports.back().state), "error/account_err_network");
}
