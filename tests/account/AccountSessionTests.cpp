/*
 * Exercises how the account client finds its backend, stores and checks a session, builds request
 * headers and signs out, and how a display name is picked from a user record. The client tests
 * share one pattern: prepare the fixture's stores, start a call, drain the main queue until its
 * callback has run, then inspect the stores and the requests the test server recorded. Content
 * settings are read when the client is built, so tests that change them midway call TearDown()
 * first.
 */
#include "AccountSyncFixture.h"
#include "account/BackendJson.h"

using namespace qb;
using namespace qb::test;
namespace keys = qb::accountKeys;
using Json = nlohmann::json;

TEST_F(AccountSyncTest, ConfigurationComesFromOverridesThenEnvironmentThenContent) {
    struct Case {
        std::optional<std::string> storedUrl;
        std::optional<std::string> storedKey;
        std::map<std::string, std::string> environment;
        std::string contentUrl;
        std::string contentKey;
        BackendConfig expected;
    };
    std::vector<Case> cases = {
        {std::nullopt, std::nullopt, {}, "https://c.example/", "ck", {"https://c.example", "ck"}},
        // An override stored as empty text falls through; blank environment values count as absent.
        {"",
         "",
         {{"SUPABASE_URL", "  "}, {"SUPABASE_ANON_KEY", "\t"}},
         "c.example",
         "ck",
         {"https://c.example", "ck"}},
        {std::nullopt,
         std::nullopt,
         {{"SUPABASE_URL", " e.example// "}, {"SUPABASE_ANON_KEY", " ek "}},
         "c.example",
         "ck",
         {"https://e.example", "ek"}},
        // Address and key may come from different places.
        {" o.example/ ",
         std::nullopt,
         {{"SUPABASE_URL", "e.example"}},
         "c.example",
         "ck",
         {"https://o.example", "ck"}},
        {std::nullopt, " ok ", {}, "", "", {"", "ok"}},
    };
    for (const auto& c : cases) {
        // A client that already exists keeps the store and content it was built with. Dropping it
        // makes the next account() call pick up this row's values.
        TearDown();
        defaults = std::make_shared<MemoryKeyValueStore>();
        if (c.storedUrl)
            defaults->setText(keys::supabaseUrl, *c.storedUrl);
        if (c.storedKey)
            defaults->setText(keys::supabaseAnonKey, *c.storedKey);
        environment = c.environment;
        contentUrl = c.contentUrl;
        contentKey = c.contentKey;
        EXPECT_EQ(account().resolvedConfig(), c.expected) << c.contentUrl;
    }
}

// An override of nothing but spaces counts as empty. With a backend in the content it leaves the
// stored address exactly as it was, trailing slash included.
TEST_F(AccountSyncTest, OverridesAreSavedAtSignInUnlessEmptyWithABuiltInBackend) {
    defaults->setText(keys::supabaseUrl, server.baseUrl() + "/");
    account().signInWithOAuth("google", "   ", "", {}, collect());
    // Sign-in answers asynchronously, so the store is checked once the browser has been asked to
    // open an address.
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return !opener->opened().empty(); }));
    EXPECT_EQ(defaults->getText(keys::supabaseUrl), server.baseUrl() + "/");
    EXPECT_TRUE(account().hasBuiltInConfig());

    // Without a built-in backend an empty override clears the stored one.
    TearDown();
    // The content keeps its key and loses its address, which shows that a key alone doesn't count
    // as a built-in backend.
    contentUrl = "";
    account().signInWithOAuth("google", "", "", {}, collect());
    // No browser opening can be awaited without a backend, so the test waits for the queued work
    // to finish instead.
    settle();
    EXPECT_FALSE(account().hasBuiltInConfig());
    // Clearing keeps the entry and gives it an empty text. `has` is needed to tell that from an
    // entry that was removed, since the resolved value depends on neither.
    EXPECT_TRUE(defaults->has(keys::supabaseUrl));
    EXPECT_EQ(defaults->getText(keys::supabaseUrl), "");
    // The state shows what is stored, and the resolved value where nothing is.
    AccountState state = account().makeState("idle");
    EXPECT_EQ(state.customUrl, "");
    // The content still offers "anon-key", so an empty key here means the empty key override was
    // stored as well.
    EXPECT_EQ(state.customAnonKey, "");
    defaults->remove(keys::supabaseUrl);
    EXPECT_EQ(account().makeState("idle").customUrl, "");
    // The fixture looks names up in this map at the time of the call, so the existing client sees
    // the new values. A backend from the environment counts as built in, just as one from the
    // content does.
    environment = {{"SUPABASE_URL", "env.example"}, {"SUPABASE_ANON_KEY", "ek"}};
    EXPECT_EQ(account().makeState("idle").customUrl, "https://env.example");
    EXPECT_TRUE(account().makeState("idle").hasBuiltInConfig);
}

// An access token without a user id isn't a session, and the initial state is then settled at
// once. With a user id the initial state is provisional: it says "checking" and not signed in
// until checkStoredSession() has answered.
TEST_F(AccountSyncTest, TheStoredSessionIsCheckedOnTheQueueWithoutTheNetwork) {
    credentials->write(keys::accessToken, "a");
    AccountState state = account().initialState();
    EXPECT_EQ(state.status, "idle");
    EXPECT_FALSE(state.messageKey);
    EXPECT_FALSE(state.isSignedIn); // no user id

    // With a user id a session may be stored: its secrets are read on the queue, not on the
    // thread that draws the first screen.
    storeSession();
    // Taken after storeSession() and compared after initialState(), so the difference covers that
    // one call.
    const int readsBefore = credentials->reads();
    state = account().initialState();
    EXPECT_EQ(statusAndKey(state), "checking/account_checking");
    EXPECT_FALSE(state.isSignedIn);
    // The name can be shown before the check because it lies in the key-value store, not among the
    // secrets.
    EXPECT_EQ(state.userDisplay, "Ada");
    EXPECT_EQ(credentials->reads(), readsBefore);

    std::optional<AccountState> checked;
    account().checkStoredSession([&](AccountState answer) { checked = std::move(answer); });
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return checked.has_value(); }));
    EXPECT_EQ(statusAndKey(*checked), "idle");
    EXPECT_TRUE(checked->isSignedIn);
    EXPECT_EQ(checked->userDisplay, "Ada");
    // The session counts as signed in because it is stored; whether the backend still accepts its
    // token is not asked here.
    EXPECT_TRUE(server.requests().empty());
}

// A fresh install has no user id, and its first screen waits for no secret.
TEST_F(AccountSyncTest, TheInitialStateOfAFreshInstallReadsNoSecret) {
    AccountState state = account().initialState();
    EXPECT_FALSE(state.isSignedIn);
    EXPECT_EQ(state.status, "idle");
    EXPECT_EQ(credentials->reads(), 0);
}

// The check moves both tokens and deletes the old copies, while the user id stays in the key-value
// store. No session origin is stored here, and the moved session still counts as signed in.
TEST_F(AccountSyncTest, SecretsLeftInTheKeyValueStoreMoveToTheCredentialStore) {
    defaults->setText(keys::accessToken, "old-access");
    defaults->setText(keys::refreshToken, "old-refresh");
    defaults->setText(keys::userId, "user-1");
    std::optional<AccountState> checked;
    account().checkStoredSession([&](AccountState answer) { checked = std::move(answer); });
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return checked.has_value(); }));
    EXPECT_TRUE(checked->isSignedIn);
    for (const char* key : {keys::accessToken, keys::refreshToken})
        EXPECT_FALSE(defaults->has(key)) << key;
    EXPECT_EQ(secret(keys::accessToken), "old-access");
    EXPECT_EQ(secret(keys::refreshToken), "old-refresh");
    EXPECT_EQ(defaults->getText(keys::userId), "user-1");
}

TEST_F(AccountSyncTest, RequestsCarryTheKeyTheBearerAndJsonHeadersOnlyWhereThereIsOne) {
    // Signed out, the board is fetched with the key alone.
    server.on("POST", "/rest/v1/rpc/get_leaderboard", reply(200, "[]"));
    bool answered = false;
    account().syncLeaderboard("Ada", 1, 1, 1, [&](auto, bool) { answered = true; });
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return answered; }));
    auto fetch = requestsTo("/rest/v1/rpc/get_leaderboard");
    ASSERT_EQ(fetch.size(), 1u);
    EXPECT_EQ(fetch[0].header("apikey"), "anon-key");
    EXPECT_EQ(fetch[0].header("accept"), "application/json");
    EXPECT_EQ(fetch[0].header("content-type"), "application/json");
    EXPECT_FALSE(fetch[0].hasHeader("authorization"));

    // The logout call has a bearer and no body, so no content type.
    storeSession();
    // The client was built before this call. It finds the session because it holds the same store
    // objects as the fixture and reads them when a request is made.
    std::optional<AccountState> out;
    account().signOut([&](AccountState state) { out = state; });
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return out.has_value(); }));
    auto logout = requestsTo("/auth/v1/logout");
    ASSERT_EQ(logout.size(), 1u);
    EXPECT_EQ(logout[0].method, "POST");
    EXPECT_EQ(logout[0].header("authorization"), "Bearer access-1");
    EXPECT_FALSE(logout[0].hasHeader("content-type"));
}

TEST_F(AccountSyncTest, SignOutClearsTheSessionWhateverTheBackendSays) {
    storeSession();
    // The verifier belongs to a browser sign-in that hasn't finished, not to the session, so
    // signing out has to leave it alone.
    credentials->write(keys::pkceVerifier, "pending");
    server.on("POST", "/auth/v1/logout", reply(500, "{}"));
    std::optional<AccountState> out;
    account().signOut([&](AccountState state) { out = state; });
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return out.has_value(); }));
    EXPECT_EQ(statusAndKey(*out), "idle");
    EXPECT_FALSE(out->isSignedIn);
    EXPECT_EQ(out->userDisplay, "");
    EXPECT_EQ(secret(keys::accessToken), "");
    EXPECT_EQ(secret(keys::refreshToken), "");
    EXPECT_FALSE(defaults->has(keys::userId));
    EXPECT_EQ(secret(keys::pkceVerifier), "pending");

    // Without a backend nothing is sent, and it still signs out.
    TearDown();
    // Removes the logout request of the first half; otherwise the empty check at the end would
    // fail on it.
    server.clearRequests();
    contentUrl = "";
    storeSession();
    // Without the reset the old answer would satisfy the wait below before the second sign-out had
    // reported.
    out.reset();
    account().signOut([&](AccountState state) { out = state; });
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return out.has_value(); }));
    EXPECT_FALSE(out->isSignedIn);
    EXPECT_TRUE(server.requests().empty());
}

// A stored session carries the origin it was made for. Once the configured backend differs from
// it, calls that need the session answer with an auth error, the leaderboard goes out without a
// bearer, and sign-out stays local.
TEST_F(AccountSyncTest, ASessionIsNeverSentToAnotherBackend) {
    TestHttpServer other;
    other.on("POST", "/rest/v1/rpc/get_leaderboard", reply(200, "[]"));
    storeSession("access-1", "refresh-1", "user-1", server.baseUrl());
    // The learner points the app at another backend while signed in.
    defaults->setText(keys::supabaseUrl, other.baseUrl());

    account().sync({"a"}, true, collect());
    bool boardDone = false;
    account().syncLeaderboard("Ada", 1, 1, 1, [&](auto, bool) { boardDone = true; });
    std::optional<QuillAiReply> ai;
    account().askQuillAi({{"m_1", true, "hi", std::nullopt, false}}, std::nullopt, UiLang::cs,
                         [&](QuillAiReply reply) { ai = reply; });
    std::optional<AccountState> out;
    account().signOut([&](AccountState state) { out = state; });
    // The sync report isn't named in this condition. Sync was queued first, so its report is in by
    // the time the later calls have answered.
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return out.has_value() && boardDone && ai; }));

    EXPECT_EQ(seenStates(), std::vector<std::string>{"error/account_err_auth"});
    EXPECT_EQ(ai->errorKey, "quillai_err_auth");
    // The leaderboard request may reach the new backend, so the loop checks what requests contain
    // instead of expecting none. The refresh token is looked for in the body, where a renewal
    // would carry it.
    for (const auto& request : other.requests()) {
        EXPECT_FALSE(request.hasHeader("authorization")) << request.target;
        EXPECT_EQ(request.body.find("refresh-1"), std::string::npos) << request.target;
    }
    EXPECT_TRUE(other.requestsTo("/auth/v1/logout").empty());
    // The old backend gets no logout call either, although the session came from it.
    EXPECT_TRUE(server.requests().empty());
}

// The order is full_name, name, user_name, then the email, then the fallback. A value that is
// blank or not text is passed over, so a full_name of 7 gives way to "eva_n", and metadata that
// isn't an object leads on to the email. The chosen text is trimmed.
TEST(BackendJson, DisplayNamesPreferMetadataThenEmailThenTheFallback) {
    struct Case {
        std::string user;
        std::string expected;
    };
    std::vector<Case> cases = {
        {R"({"user_metadata":{"full_name":" Ada L. ","name":"Ada"}})", "Ada L."},
        {R"({"user_metadata":{"full_name":"  ","name":" Eva "}})", "Eva"},
        {R"({"user_metadata":{"full_name":7,"user_name":"eva_n"}})", "eva_n"},
        {R"({"user_metadata":"odd","email":" e@x.cz "})", "e@x.cz"},
        {R"({"email":"   "})", "Quillbrook"},
        {R"({})", "Quillbrook"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backendJson::extractDisplayName(Json::parse(c.user), "Quillbrook"), c.expected)
            << c.user;
}
