#include "AccountSyncFixture.h"
#include "account/Pkce.h"
#include "platform/PercentEncoding.h"

using namespace qb;
using namespace qb::test;
namespace keys = qb::accountKeys;
using Json = nlohmann::json;

namespace {

// The query items of an authorize address, in order, decoded.
std::vector<std::pair<std::string, std::string>> queryOf(const std::string& address) {
    std::vector<std::pair<std::string, std::string>> items;
    std::string query = parseUrl(address)->query.value_or("");
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        std::string item = query.substr(start, end - start);
        size_t equals = item.find('=');
        items.emplace_back(percentDecode(item.substr(0, equals)),
                           percentDecode(item.substr(equals + 1)));
        start = end + 1;
    }
    return items;
}

class SignInTest : public AccountSyncTest {
protected:
    std::string challengeSeen;

    void SetUp() override {
        server.on("POST", "/rest/v1/rpc/sync_progress", reply(200, R"(["net.1","cloud.7"])"));
        // The token endpoint checks PKCE the way the backend does.
        server.setFallback(
            [this](const RecordedRequest& request) -> std::optional<ScriptedResponse> {
                if (request.target != "/auth/v1/token?grant_type=pkce")
                    return std::nullopt;
                auto body = Json::parse(request.body, nullptr, false);
                if (!body.is_object() || body.value("auth_code", "") != "the-code" ||
                    codeChallenge(body.value("code_verifier", "")) != challengeSeen)
                    return reply(400, R"({"error":"invalid_grant"})");
                return reply(200, tokenAnswer("access-1", "refresh-1", "user-1"));
            });
    }

    // Starts a sign-in and waits for the browser step.
    std::string startSignIn(const std::string& provider = "google") {
        account().signInWithOAuth(provider, "", "", {}, collect());
        EXPECT_TRUE(drainUntil(mainQueue, [&] { return !opener->opened().empty(); }));
        std::string address = opener->opened().empty() ? "" : opener->opened().back();
        for (auto& [name, value] : queryOf(address)) {
            if (name == "code_challenge")
                challengeSeen = value;
        }
        return address;
    }

    void deliver(const std::string& url) {
        account().handleAuthCallback(url, {"net.1", "local.2"}, collect());
    }
};

} // namespace

TEST_F(SignInTest, ACodeCallbackExchangesTheVerifierAndSyncs) {
    std::string address = startSignIn("google");
    EXPECT_EQ(address.rfind(server.baseUrl() + "/auth/v1/authorize?", 0), 0u);
    std::string verifier = secret(keys::pkceVerifier);
    ASSERT_EQ(verifier.size(), 43u);
    using Items = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(queryOf(address), (Items{{"provider", "google"},
                                       {"redirect_to", "quillbrook://auth-callback"},
                                       {"code_challenge", codeChallenge(verifier)},
                                       {"code_challenge_method", "s256"},
                                       {"prompt", "select_account"}}));
    // Strictly encoded: the callback address travels as one query value.
    EXPECT_NE(address.find("redirect_to=quillbrook%3A%2F%2Fauth-callback"), std::string::npos);

    deliver("quillbrook://auth-callback?code=the-code");
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return reports.size() >= 3; }));
    EXPECT_EQ(seenStates(),
              (std::vector<std::string>{"working/account_working", "syncing/account_syncing",
                                        "ok/account_synced"}));
    const auto& done = reports.back();
    EXPECT_EQ(done.state.messageCount, 2);
    EXPECT_EQ(done.keys, (std::set<std::string>{"cloud.7", "net.1"}));
    EXPECT_TRUE(done.state.isSignedIn);
    EXPECT_EQ(done.state.userDisplay, "ada@example.com");

    auto exchange = requestsTo("/auth/v1/token?grant_type=pkce");
    ASSERT_EQ(exchange.size(), 1u);
    EXPECT_EQ(bodyOf(exchange[0]), (Json{{"auth_code", "the-code"}, {"code_verifier", verifier}}));
    EXPECT_FALSE(exchange[0].hasHeader("authorization"));
    EXPECT_EQ(exchange[0].header("apikey"), "anon-key");

    // The sync that ends the sign-in sends the local keys with the new session.
    auto sync = requestsTo("/rest/v1/rpc/sync_progress");
    ASSERT_EQ(sync.size(), 1u);
    EXPECT_EQ(sync[0].header("authorization"), "Bearer access-1");
    EXPECT_EQ(bodyOf(sync[0]), (Json{{"client_done", {"local.2", "net.1"}}}));

    // The verifier is gone; the secrets live only in the credential store.
    EXPECT_EQ(secret(keys::pkceVerifier), "");
    EXPECT_EQ(secret(keys::accessToken), "access-1");
    EXPECT_EQ(secret(keys::refreshToken), "refresh-1");
    for (const char* key : {keys::accessToken, keys::refreshToken, keys::pkceVerifier})
        EXPECT_FALSE(defaults->has(key)) << key;
    EXPECT_EQ(defaults->getText(keys::userId), "user-1");
}

TEST_F(SignInTest, AppleAndEveryOtherProviderTextSignInWithApple) {
    for (const std::string& provider : std::vector<std::string>{"apple", "Google", "anything"}) {
        std::string address = startSignIn(provider);
        auto items = queryOf(address);
        ASSERT_EQ(items.size(), 4u) << provider;
        EXPECT_EQ(items[0], (std::pair<std::string, std::string>{"provider", "apple"}));
    }
}

TEST_F(SignInTest, ADisabledProviderStopsBeforeAnyVerifierAndAnUnreadableCheckDoesNot) {
    server.on("GET", "/auth/v1/settings",
              reply(200, R"({"external":{"google":false,"apple":true}})"));
    account().signInWithOAuth("google", "", "", {}, collect());
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return reports.size() >= 2; }));
    EXPECT_EQ(seenStates(), (std::vector<std::string>{"working/account_working",
                                                      "error/account_err_provider_google"}));
    EXPECT_EQ(secret(keys::pkceVerifier), "");
    EXPECT_TRUE(opener->opened().empty());

    // Apple is enabled here; a 500 or an answer without "external" never stops a sign-in.
    EXPECT_FALSE(startSignIn("apple").empty());
    for (const std::string& body : {std::string("{}"), std::string("not json")}) {
        TestHttpServer other;
        other.on("GET", "/auth/v1/settings", reply(body == "{}" ? 200 : 500, body));
        account().signInWithOAuth("google", other.baseUrl(), "k", {}, collect());
        size_t before = opener->opened().size();
        EXPECT_TRUE(drainUntil(mainQueue, [&] { return opener->opened().size() > before; }))
            << body;
    }
}

TEST_F(SignInTest, ACallbackCarryingAnErrorIsRefusedWithoutSyncing) {
    startSignIn();
    deliver("quillbrook://auth-callback?error=access_denied");
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return reports.size() >= 2; }));
    settle();
    EXPECT_EQ(seenStates(),
              (std::vector<std::string>{"working/account_working", "error/account_err_auth"}));
    EXPECT_EQ(secret(keys::pkceVerifier), "");
}

TEST_F(SignInTest, TheCodeMayComeInTheFragmentAndWinsOverTokens) {
    startSignIn();
    deliver("quillbrook://auth-callback#code=the-code&access_token=forged");
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return reports.size() >= 3; }));
    EXPECT_EQ(reports.back().state.status, "ok");
    EXPECT_TRUE(requestsTo("/auth/v1/user").empty());
    EXPECT_EQ(secret(keys::accessToken), "access-1");
}

TEST_F(SignInTest, TheExchangeStatusDecidesBetweenAuthAndNetwork) {
    struct Case {
        int status;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{{400, "error/account_err_auth"},
                                           {422, "error/account_err_auth"},
                                           {423, "error/account_err_network"},
                                           {500, "error/account_err_network"}}) {
        reports.clear();
        server.set("POST", "/auth/v1/token?grant_type=pkce", {reply(c.status, "{}")});
        startSignIn();
        deliver("quillbrook://auth-callback?code=x");
        ASSERT_TRUE(drainUntil(mainQueue, [&] { return reports.size() >= 3; })) << c.status;
        EXPECT_EQ(statusAndKey(reports.back().state), c.expected) << c.status;
        EXPECT_FALSE(reports.back().state.isSignedIn);
    }
}

TEST_F(SignInTest, TokenAnswersAreReadAtTheTopOrInsideTheSession) {
    struct Case {
        std::string answer;
        bool accepted;
        std::string refresh;
        std::string user;
    };
    std::vector<Case> cases = {
        // Tokens and user only inside "session".
        {R"({"session":{"access_token":"a2","refresh_token":"r2","user":{"id":"u2"}}})", true, "r2",
         "u2"},
        // No user anywhere: the answer's own id; no refresh token is stored empty.
        {R"({"access_token":"a3","id":"u3"})", true, "", "u3"},
        {R"({"access_token":"a4","user":{"email":"x@y"}})", false, "", ""},
        {R"({"refresh_token":"r5","user":{"id":"u5"}})", false, "", ""},
        {R"(["not","an","object"])", false, "", ""},
    };
    for (const auto& c : cases) {
        reports.clear();
        account().clearSession();
        server.set("POST", "/auth/v1/token?grant_type=pkce", {reply(200, c.answer)});
        startSignIn();
        deliver("quillbrook://auth-callback?code=x");
        ASSERT_TRUE(drainUntil(mainQueue, [&] { return reports.size() >= 3; })) << c.answer;
        if (c.accepted) {
            EXPECT_EQ(reports.back().state.status, "ok") << c.answer;
            EXPECT_EQ(secret(keys::refreshToken), c.refresh);
            EXPECT_EQ(defaults->getText(keys::userId), c.user);
            EXPECT_EQ(reports.back().state.userDisplay, "Quillbrook");
        } else {
            EXPECT_EQ(reports.back().state.status, "error") << c.answer;
            EXPECT_EQ(secret(keys::accessToken), "") << c.answer;
            EXPECT_FALSE(defaults->has(keys::userId));
        }
    }
}

TEST_F(SignInTest, TokensInTheCallbackAreCheckedWithTheBackendFirst) {
    server.on("GET", "/auth/v1/user",
              reply(200, R"({"id":"u9","user_metadata":{"full_name":"  ","name":" Eva Nová "}})"));
    startSignIn();
    deliver("quillbrook://auth-callback#access_token=implicit-a&refresh_token=implicit-r");
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return reports.size() >= 3; }));
    EXPECT_EQ(statusAndKey(reports.back().state), "ok/account_synced");
    EXPECT_EQ(reports.back().state.userDisplay, "Eva Nová");
    auto lookup = requestsTo("/auth/v1/user");
    ASSERT_EQ(lookup.size(), 1u);
    EXPECT_EQ(lookup[0].header("authorization"), "Bearer implicit-a");
    EXPECT_EQ(secret(keys::accessToken), "implicit-a");
    EXPECT_EQ(secret(keys::pkceVerifier), "");

    // Tokens the backend does not confirm are not stored.
    account().clearSession();
    reports.clear();
    server.set("GET", "/auth/v1/user", {reply(401, "{}")});
    startSignIn();
    deliver("quillbrook://auth-callback#access_token=forged");
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return reports.size() >= 3; }));
    EXPECT_EQ(statusAndKey(reports.back().state), "error/account_err_auth");
    EXPECT_EQ(secret(keys::accessToken), "");
}

TEST_F(SignInTest, OnlyAPendingSignInOfThisProgramAcceptsACallback) {
    // No sign-in was started: a crafted link changes nothing and asks the backend nothing.
    deliver("quillbrook://auth-callback#access_token=attacker&refresh_token=r");
    deliver("quillbrook://auth-callback?code=the-code");
    settle();
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(requestsTo("/auth/").empty());
    EXPECT_EQ(secret(keys::accessToken), "");

    // Other addresses of the scheme are ignored even while a sign-in waits.
    startSignIn();
    deliver("quillbrook://elsewhere?code=the-code");
    settle();
    EXPECT_EQ(seenStates(), std::vector<std::string>{"working/account_working"});
    EXPECT_NE(secret(keys::pkceVerifier), "");

    // The real callback completes it; delivered a second time, it is ignored.
    deliver("quillbrook://auth-callback?code=the-code");
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return reports.size() >= 3; }));
    deliver("quillbrook://auth-callback?code=the-code");
    settle();
    EXPECT_EQ(seenStates(),
              (std::vector<std::string>{"working/account_working", "syncing/account_syncing",
                                        "ok/account_synced"}));
    EXPECT_EQ(requestsTo("/auth/v1/token").size(), 1u);
}

TEST_F(SignInTest, CancellingEndsTheSignInAndItsCallback) {
    startSignIn();
    std::optional<AccountState> cancelled;
    account().cancelAuth([&](AccountState state) { cancelled = state; });
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return cancelled.has_value(); }));
    EXPECT_EQ(statusAndKey(*cancelled), "idle");
    EXPECT_EQ(secret(keys::pkceVerifier), "");

    deliver("quillbrook://auth-callback?code=the-code");
    settle();
    EXPECT_TRUE(requestsTo("/auth/v1/token").empty());
}

TEST_F(SignInTest, ABrowserThatDoesNotStartOrNoSecureRandomnessEndTheSignIn) {
    opener->setSucceeds(false);
    account().signInWithOAuth("google", "", "", {}, collect());
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return reports.size() >= 2; }));
    EXPECT_EQ(statusAndKey(reports.back().state), "error/account_err_browser");
    EXPECT_EQ(secret(keys::pkceVerifier), "");

    // Without secure random bytes no verifier is made up from weaker ones.
    reports.clear();
    opener->setSucceeds(true);
    random = [](size_t) { return std::optional<std::vector<uint8_t>>(); };
    AccountSyncTest::TearDown(); // a client with the failing source
    account().signInWithOAuth("google", "", "", {}, collect());
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return reports.size() >= 2; }));
    EXPECT_EQ(statusAndKey(reports.back().state), "error/account_err_network");
    EXPECT_EQ(secret(keys::pkceVerifier), "");
    EXPECT_EQ(opener->opened().size(), 1u);
}

TEST_F(SignInTest, AMissingBackendIsAConfigurationErrorAndPlainHttpIsRefused) {
    contentUrl = "";
    account().signInWithOAuth("google", "", "", {}, collect());
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return !reports.empty(); }));
    EXPECT_EQ(seenStates(), std::vector<std::string>{"error/account_err_config"});

    // A backend reached over plain http is refused before anything is sent, saying why: the
    // session would travel readable.
    reports.clear();
    account().signInWithOAuth("google", "http://backend.example", "k", {}, collect());
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return !reports.empty(); }));
    EXPECT_EQ(seenStates(), std::vector<std::string>{"error/account_err_https"});
    EXPECT_TRUE(opener->opened().empty());
    EXPECT_EQ(account().makeState("idle").customUrl, "http://backend.example");
}

TEST_F(SignInTest, ASyncRefusedOnceAfterTheExchangeIsRenewedAndRepeated) {
    server.set("POST", "/rest/v1/rpc/sync_progress", {reply(401, "{}"), reply(200, R"(["a"])")});
    server.set("POST", "/auth/v1/token?grant_type=refresh_token",
               {reply(200, tokenAnswer("access-2", "", ""))});
    startSignIn();
    deliver("quillbrook://auth-callback?code=the-code");
    ASSERT_TRUE(drainUntil(mainQueue, [&] { return reports.size() >= 3; }));
    EXPECT_EQ(statusAndKey(reports.back().state), "ok/account_synced");
    EXPECT_EQ(reports.back().state.messageCount, 1);

    auto refresh = requestsTo("/auth/v1/token?grant_type=refresh_token");
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(bodyOf(refresh[0]), (Json{{"refresh_token", "refresh-1"}}));
    auto sync = requestsTo("/rest/v1/rpc/sync_progress");
    ASSERT_EQ(sync.size(), 2u);
    EXPECT_EQ(sync[1].header("authorization"), "Bearer access-2");
    // The refresh answer had no refresh token: the old one stays.
    EXPECT_EQ(secret(keys::refreshToken), "refresh-1");
}
