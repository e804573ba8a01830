#include "core/stores/ProgressStore.h"
#include "model/BackendFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace qb::test;
using qb::AccountState;
using qb::ProgressStore;
using qb::SubjectKeys;

class AccountActions : public BackendFixture {
protected:
    // Lets every backend call queued so far finish and its result arrive, and then the calls
    // those results queued: the account queue is serial, so a leaderboard fetch queued last
    // answers after all of them.
    void settle() {
        answer("POST", getLeaderboard, reply(200, "[]"));
        for (int round = 0; round < 2; ++round) {
            bool answered = false;
            model->accountSync().syncLeaderboard("x", 0, 0, 0,
                                                 [&](auto, bool) { answered = true; });
            ASSERT_TRUE(drainUntil([&] { return answered; }));
        }
    }
};

TEST_F(AccountActions, ABackgroundSyncWhileSignedOutDoesNothing) {
    auto& m = start();
    const auto before = m.account();
    m.syncAccount(false);
    m.progress().mark("net.1"); // the completion hook's sync too
    settle();
    EXPECT_EQ(m.account(), before);
    EXPECT_TRUE(calls(syncProgress).empty());
    EXPECT_TRUE(calls(getSchoolProfile).empty());
}

TEST_F(AccountActions, AnInteractiveSyncWhileSignedOutReportsTheAuthError) {
    auto& m = start();
    m.syncAccount(true);
    ASSERT_TRUE(drainUntil([&] { return m.account().status == "error"; }));
    EXPECT_EQ(m.account().messageKey, "account_err_auth");
    EXPECT_TRUE(calls(syncProgress).empty());
}

TEST_F(AccountActions, MarkingWhileSignedInPullsTheProfileThenSendsTheKeys) {
    storeSession();
    answer("POST", getSchoolProfile, reply(200, "[]"));
    answer("POST", syncProgress, reply(200, R"(["net.1"])"));
    auto& m = start();
    m.progress().mark("net.1");
    ASSERT_TRUE(drainUntil([&] { return m.account().status == "ok"; }));
    const auto sent = server.requests();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].target, getSchoolProfile);
    EXPECT_EQ(sent[1].target, syncProgress);
    EXPECT_EQ(sent[1].body, R"({"client_done":["net.1"]})");
    EXPECT_EQ(m.account().messageKey, "account_synced");
    EXPECT_EQ(m.account().messageCount, 1);
}

TEST_F(AccountActions, MergedKeysTickOnlyWhenTheyAddSomething) {
    storeSession();
    auto& m = start();
    m.progress().mergeCompletedIds({"net.1"});
    const AccountState ok = m.account();

    m.applyAccountResult(ok, SubjectKeys{"net.1"});
    EXPECT_EQ(m.tick(), 0) << "nothing new";
    m.applyAccountResult(ok, SubjectKeys{"net.1", "net.2"});
    EXPECT_EQ(m.tick(), 1);
    EXPECT_TRUE(m.progress().done("net.2"));
    m.applyAccountResult(ok, std::nullopt);
    EXPECT_EQ(m.tick(), 1);
}

TEST_F(AccountActions, TheFirstSignedInResultPullsTheProfileOnce) {
    auto& m = start();
    ASSERT_FALSE(m.account().isSignedIn);
    storeSession();
    answer("POST", getSchoolProfile,
           reply(200, R"([{"school_type": "custom", "custom_subjects": ["chem", " net "]}])"));
    const AccountState signedIn = m.accountSync().makeState("ok", "account_synced", 0);
    ASSERT_TRUE(signedIn.isSignedIn);

    m.applyAccountResult(signedIn, std::nullopt);
    ASSERT_TRUE(drainUntil([&] { return m.schoolType() == "custom"; }));
    // The server's profile replaces the local one and is saved.
    EXPECT_EQ(m.customSubjects(), (SubjectKeys{"chem", "net"}));
    EXPECT_TRUE(m.schoolConfigured());
    EXPECT_EQ(defaults->getText(ProgressStore::schoolTypeKey), "custom");
    EXPECT_EQ(m.progress().customSubjects(), (SubjectKeys{"chem", "net"}));
    EXPECT_TRUE(defaults->getBool(ProgressStore::schoolConfiguredKey));
    EXPECT_EQ(m.tick(), 1);

    m.applyAccountResult(signedIn, std::nullopt); // a later "ok" of a sync
    settle();
    EXPECT_EQ(calls(getSchoolProfile).size(), 1u);
}

TEST_F(AccountActions, OnlyAServerWithoutAProfileIsSeededAndOnlyFromAConfiguredDevice) {
    struct Case {
        const char* name;
        qb::test::ScriptedResponse answer;
        bool configured;
        bool uploads;
    };
    const Case cases[] = {
        {"no profile, configured", reply(200, "[]"), true, true},
        {"blank school type, configured", reply(200, R"([{"school_type": "  "}])"), true, true},
        {"no profile, not configured", reply(200, "[]"), false, false},
        {"server error", reply(500, "oops"), true, false},
        {"unreadable answer", reply(200, "not json"), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults = std::make_shared<qb::MemoryKeyValueStore>();
        storeSession();
        server.clearRequests();
        answer("POST", getSchoolProfile, c.answer);
        answer("POST", setSchoolProfile, reply(204, ""));
        auto& m = start();
        if (c.configured) {
            m.selectSchoolType("it"); // uploads once by itself
            ASSERT_TRUE(waitForCalls(setSchoolProfile, 1));
            server.clearRequests();
        }
        const auto tick = m.tick();
        m.syncSchoolProfileFromCloud();
        ASSERT_TRUE(waitForCalls(getSchoolProfile, 1));
        settle();
        EXPECT_EQ(calls(setSchoolProfile).size(), c.uploads ? 1u : 0u);
        if (c.uploads) {
            EXPECT_EQ(calls(setSchoolProfile)[0].body,
                      R"({"p_custom_subjects":[],"p_school_type":"it"})");
        }
        EXPECT_EQ(m.tick(), tick) << "the local profile stays";
        EXPECT_EQ(m.schoolType(), c.configured ? "it" : "all");
    }
}

TEST_F(AccountActions, SchoolChangesUploadOnlyForASignedInLearner) {
    answer("POST", setSchoolProfile, reply(204, ""));
    auto& m = start();
    m.selectSchoolType("it");
    m.toggleSubjectInSchedule("chem");
    m.dismissSchoolSetup();
    settle();
    EXPECT_TRUE(calls(setSchoolProfile).empty());

    storeSession();
    auto& signedIn = start();
    signedIn.toggleSubjectInSchedule("net");
    ASSERT_TRUE(waitForCalls(setSchoolProfile, 1));
    EXPECT_EQ(calls(setSchoolProfile)[0].body,
              R"({"p_custom_subjects":["chem","hw"],"p_school_type":"custom"})");
}

TEST_F(AccountActions, SignOutReportsIdleAndTicksEvenWhenTheServerFails) {
    storeSession();
    answer("POST", "/auth/v1/logout", reply(500, "down"));
    auto& m = start();
    ASSERT_TRUE(m.account().isSignedIn);
    m.signOutAccount();
    // At once: the card shows the sign-out under way, its buttons waiting.
    EXPECT_EQ(m.account().status, "working");
    EXPECT_EQ(m.account().messageKey, "account_signing_out");
    ASSERT_TRUE(drainUntil([&] { return m.tick() == 1; }));
    EXPECT_EQ(m.account().status, "idle");
    EXPECT_FALSE(m.account().isSignedIn);
}

TEST_F(AccountActions, CancellingWithoutASignInReportsIdleAndForgetsTheVerifier) {
    credentials->write(qb::accountKeys::pkceVerifier, "left-over");
    auto& m = start();
    m.account.set(m.accountSync().makeState("working", "account_working"));
    m.cancelAccountAuth();
    ASSERT_TRUE(drainUntil([&] { return m.account().status == "idle"; }));
    EXPECT_FALSE(credentials->read(qb::accountKeys::pkceVerifier).has_value());
}

} // namespace
