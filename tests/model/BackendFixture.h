#pragma once

#include "account/AccountKeys.h"
#include "model/AppModelFixture.h"
#include "platform/CurlHttpClient.h"
#include "support/TestHttpServer.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qb::test {

// A model whose backend is a scripted server on the loopback interface, reached over real
// HTTP by the real account client.
class BackendFixture : public AppModelFixture {
protected:
    TestHttpServer server;

    BackendFixture() {
        server.setFallback([this](const RecordedRequest& request) {
            std::lock_guard lock(m_answersMutex);
            auto found = m_answers.find(request.method + " " + request.target);
            return found == m_answers.end() ? std::nullopt : std::optional(found->second);
        });
        http = std::make_shared<CurlHttpClient>();
        contentText = R"({"supabase": {"url": ")" + server.baseUrl() +
                      R"(", "anonKey": "anon-key"},)" + std::string(fixtureContent).substr(1);
    }

    // A session as a finished sign-in leaves it; takes effect at the next start.
    void storeSession(const std::string& userId = "user-1") {
        credentials->write(accountKeys::accessToken, "access-1");
        credentials->write(accountKeys::refreshToken, "refresh-1");
        defaults->setText(accountKeys::userId, userId);
        defaults->setText(accountKeys::userDisplay, "Jana Nováková");
        defaults->setText(accountKeys::sessionOrigin, server.baseUrl());
    }

    // From now on the server answers every `method` request to `target` with `response`.
    void answer(const std::string& method, const std::string& target, ScriptedResponse response) {
        std::lock_guard lock(m_answersMutex);
        m_answers.insert_or_assign(method + " " + target, std::move(response));
    }

    std::vector<RecordedRequest> calls(const std::string& rpc) const {
        return server.requestsTo(rpc);
    }

    // Waits until the server has seen `count` requests to `target`.
    bool waitForCalls(const std::string& target, size_t count) {
        return drainUntil([&] { return server.requestsTo(target).size() >= count; });
    }

private:
    std::mutex m_answersMutex;
    std::map<std::string, ScriptedResponse> m_answers;
};

inline constexpr const char* syncProgress = "/rest/v1/rpc/sync_progress";
inline constexpr const char* getSchoolProfile = "/rest/v1/rpc/get_school_profile";
inline constexpr const char* setSchoolProfile = "/rest/v1/rpc/set_school_profile";
inline constexpr const char* upsertScore = "/rest/v1/rpc/upsert_leaderboard_score";
inline constexpr const char* getLeaderboard = "/rest/v1/rpc/get_leaderboard";
inline constexpr const char* quillAi = "/functions/v1/quill-ai";

} // namespace qb::test
