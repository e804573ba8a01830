#include "AccountSyncFixture.h"

using namespace qb;
using namespace qb::test;
using Json = nlohmann::json;
using Outcome = SchoolProfileFetch::Outcome;

namespace {

const std::string readPath = "/rest/v1/rpc/get_school_profile";
const std::string writePath = "/rest/v1/rpc/set_school_profile";

class SchoolProfileTest : public AccountSyncTest {
protected:
    SchoolProfileFetch fetch() {
        std::optional<SchoolProfileFetch> result;
        account().fetchSchoolProfileIfSignedIn([&](SchoolProfileFetch value) { result = value; });
        EXPECT_TRUE(drainUntil(mainQueue, [&] { return result.has_value(); }));
        return result.value_or(SchoolProfileFetch{});
    }
};

SchoolProfileFetch found(std::string type, std::set<std::string> subjects) {
    return {Outcome::found, std::move(type), std::move(subjects)};
}
const SchoolProfileFetch none{Outcome::noProfile, std::nullopt, std::nullopt};
const SchoolProfileFetch failed{Outcome::failed, std::nullopt, std::nullopt};

} // namespace

TEST_F(SchoolProfileTest, TheFirstRowGivesTheProfileAndNoRowMeansThereIsNone) {
    storeSession();
    struct Case {
        ScriptedResponse answer;
        SchoolProfileFetch expected;
    };
    std::vector<Case> cases = {
        {reply(
             200,
             R"([{"school_type":" it ","custom_subjects":[" chem ","","bio"]},{"school_type":"gym"}])"),
         found("it", {"bio", "chem"})},
        {reply(200, R"([{"school_type":"gym"}])"), found("gym", {})},
        {reply(200, R"([{"school_type":"gym","custom_subjects":"chem"}])"), found("gym", {})},
        // The server's own word that it holds nothing: this device may seed it.
        {reply(200, "[]"), none},
        {reply(200, R"([{"school_type":"   ","custom_subjects":["chem"]}])"), none},
        {reply(200, R"([{"school_type":null,"custom_subjects":null}])"), none},
        // No usable answer is not "no profile".
        {reply(500, "[]"), failed},
        {reply(200, R"({"school_type":"it"})"), failed},
        {reply(200, "oops"), failed},
        {reply(200, R"(["it"])"), failed},
    };
    for (const auto& c : cases) {
        server.set("POST", readPath, {c.answer});
        EXPECT_EQ(fetch(), c.expected) << c.answer.status << " " << c.answer.body;
    }
    auto sent = requestsTo(readPath);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].body, "{}");
    EXPECT_EQ(sent[0].header("authorization"), "Bearer access-1");
}

TEST_F(SchoolProfileTest, SignedOutOrUnconfiguredItFailsWithoutARequest) {
    EXPECT_EQ(fetch(), failed);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(SchoolProfileTest, ARefusedReadIsRenewedOnceAndNeverRemovesTheSession) {
    storeSession();
    server.set("POST", readPath, {reply(401, "{}"), reply(200, R"([{"school_type":"it"}])")});
    server.set("POST", "/auth/v1/token?grant_type=refresh_token",
               {reply(200, R"({"access_token":"access-2"})")});
    EXPECT_EQ(fetch(), found("it", {}));
    EXPECT_EQ(requestsTo(readPath).back().header("authorization"), "Bearer access-2");

    server.set("POST", readPath, {reply(401, "{}")});
    server.set("POST", "/auth/v1/token?grant_type=refresh_token", {reply(401, "{}")});
    EXPECT_EQ(fetch(), failed);
    EXPECT_EQ(secret(accountKeys::accessToken), "access-2");
}

TEST_F(SchoolProfileTest, SavingSendsTheSubjectsSortedAndRetriesOnceAfterRenewal) {
    storeSession();
    server.set("POST", writePath, {reply(401, "{}"), reply(204, "")});
    server.set("POST", "/auth/v1/token?grant_type=refresh_token",
               {reply(200, R"({"access_token":"access-2"})")});
    account().saveSchoolProfileIfSignedIn(" it ", {"chem", "bio"});
    settle();
    auto sent = requestsTo(writePath);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].body, R"({"p_custom_subjects":["bio","chem"],"p_school_type":" it "})");
    EXPECT_EQ(sent[1].header("authorization"), "Bearer access-2");
    EXPECT_EQ(sent[1].body, sent[0].body);

    // Signed out: nothing is sent.
    account().clearSession();
    server.clearRequests();
    account().saveSchoolProfileIfSignedIn("it", {});
    settle();
    EXPECT_TRUE(requestsTo(writePath).empty());
}
