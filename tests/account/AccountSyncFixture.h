/*
 * Wires an account client to a test HTTP server, in-memory stores, a recorded browser and a main
 * queue that the test drains by hand. The client is built on the first account() call from the
 * fixture's fields, so content values and stores have to be set before it, or after a TearDown()
 * that drops the client. Answers arrive while the queue is drained, through drainUntil() or
 * settle(), and those given to collect() pile up in `reports`.
 */
#pragma once

#include "AccountTestSupport.h"
#include "account/AccountKeys.h"
#include "account/AccountSync.h"
#include "core/content/Content.h"
#include "platform/CredentialStore.h"
#include "platform/CurlHttpClient.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Url.h"
#include "support/MemoryCredentialStore.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace qb::test {

// One answer received through collect(); `keys` is empty where the client passed no set.
struct Report {
    AccountState state;
    std::optional<std::set<std::string>> keys;
};

// Gives "checking/account_checking" with a message key and plain "idle" without one, so a single
// comparison also catches an unexpected message.
inline std::string statusAndKey(const AccountState& state) {
    return state.status + (state.messageKey ? "/" + *state.messageKey : "");
}

// An account client against the test server, with the session stores in memory and the
// browser recorded. The content's backend is the test server unless a test says otherwise.
class AccountSyncTest : public ::testing::Test {
protected:
    TestHttpServer server;
    ManualMainQueue mainQueue;
    std::shared_ptr<MemoryKeyValueStore> defaults = std::make_shared<MemoryKeyValueStore>();
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::shared_ptr<HttpClient> http = std::make_shared<CurlHttpClient>();
    std::map<std::string, std::string> environment;
    // Returns the same bytes for the same count, so anything derived from them repeats from run to
    // run.
    RandomSource random = [](size_t count) {
        return std::optional(std::vector<uint8_t>(count, 7));
    };
    // Calls into `server` while the fixture is being constructed, so `server` has to stay declared
    // above it.
    std::string contentUrl = server.baseUrl();
    std::string contentKey = "anon-key";
    std::vector<Report> reports;

    AccountSync& account() {
        if (!m_client) {
            m_content = std::make_unique<Content>(*J::parse(
                nlohmann::json{{"supabase", {{"url", contentUrl}, {"anonKey", contentKey}}}}
                    .dump()));
            AccountServices services;
            services.mainQueue = &mainQueue;
            services.defaults = defaults;
            services.credentials = credentials;
            services.http = http;
            services.browser = opener;
            // Looks the name up at call time, so a test can change `environment` without
            // rebuilding the client.
            services.environment = [this](std::string_view name) -> std::optional<std::string> {
                auto found = environment.find(std::string(name));
                return found == environment.end() ? std::nullopt : std::optional(found->second);
            };
            services.random = random;
            m_client = std::make_unique<AccountSync>(*m_content, std::move(services));
        }
        return *m_client;
    }

    // A session as a sign-in against `url` leaves it.
    void storeSession(const std::string& access = "access-1",
                      const std::string& refresh = "refresh-1", const std::string& user = "user-1",
                      const std::string& url = "") {
        credentials->write(accountKeys::accessToken, access);
        credentials->write(accountKeys::refreshToken, refresh);
        defaults->setText(accountKeys::userId, user);
        defaults->setText(accountKeys::userDisplay, "Ada");
        // Stores the origin, not the address as given. The parse result is dereferenced unchecked,
        // so `url` must be empty, meaning the test server, or a valid address.
        defaults->setText(accountKeys::sessionOrigin,
                          parseUrl(url.empty() ? server.baseUrl() : url)->origin());
    }

    // A missing secret reads as empty text, so this can't tell a deleted secret from an empty one.
    std::string secret(const char* key) { return credentials->read(key).value_or(""); }

    AccountSync::ResultCallback collect() {
        return [this](AccountState state, std::optional<std::set<std::string>> keys) {
            reports.push_back({std::move(state), std::move(keys)});
        };
    }

    // Runs the main queue until everything queued on the account queue so far has finished
    // and reported.
    void settle() {
        bool done = false;
        // The fetch queues behind the earlier work and calls back even without a session, which
        // makes its answer a marker that the work before it is done.
        account().fetchSchoolProfileIfSignedIn([&](SchoolProfileFetch) { done = true; });
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(drainUntil(mainQueue, [&] { return done; }));
    }

    std::vector<std::string> seenStates() const {
        std::vector<std::string> seen;
        for (const auto& report : reports)
            seen.push_back(statusAndKey(report.state));
        return seen;
    }

    std::vector<RecordedRequest> requestsTo(const std::string& prefix) const {
        return server.requestsTo(prefix);
    }

    static nlohmann::json bodyOf(const RecordedRequest& request) {
        return nlohmann::json::parse(request.body);
    }

    // The blanks around the email let a test see whether the display name taken from it was
    // trimmed.
    static std::string tokenAnswer(const std::string& access, const std::string& refresh,
                                   const std::string& id) {
        return nlohmann::json{{"access_token", access},
                              {"refresh_token", refresh},
                              {"user", {{"id", id}, {"email", " ada@example.com "}}}}
            .dump();
    }

    // Drops the client alone. Stores, server, queue and reports stay, so a test can call this
    // midway and continue with the same session under new content.
    void TearDown() override { m_client.reset(); }

private:
    // Declared before the client, which is built from it, so that it is destroyed after the
    // client.
    std::unique_ptr<Content> m_content;
    std::unique_ptr<AccountSync> m_client;
};

} // namespace qb::test

namespace qb {

// GoogleTest finds this by argument-dependent lookup, so it has to live in the namespace of
// AccountState and not in qb::test.
inline void PrintTo(const AccountState& state, std::ostream* out) {
    *out << "{" << test::statusAndKey(state) << ", signedIn " << state.isSignedIn << ", display "
         << state.userDisplay << ", count "
         << (state.messageCount ? std::to_string(*state.messageCount) : "-") << "}";
}

} // namespace qb
