/*
 * Checks what the assistant call sends to the backend function and how each kind of answer is
 * turned into a reply. Tests script the server's answers, call ask(), which blocks until the reply
 * is in, and then compare that reply or the recorded request. The last test follows an expired
 * session through renewal and one retry, its steps building on the session state left by those
 * before.
 */
#include "AccountSyncFixture.h"

using namespace qb;
using namespace qb::test;
using Json = nlohmann::json;

namespace {

const std::string functionPath = "/functions/v1/quill-ai";

class AssistantTest : public AccountSyncTest {
protected:
    QuillAiReply
    ask(std::vector<QuillAiMessage> messages = {{"m_1", true, "Co je IP?", std::nullopt, false}},
        std::optional<QuillAiContext> context = std::nullopt, UiLang lang = UiLang::cs) {
        std::optional<QuillAiReply> reply;
        account().askQuillAi(std::move(messages), std::move(context), lang,
                             [&](QuillAiReply r) { reply = r; });
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // After a timeout the caller gets a default reply and the test is already marked as
        // failed.
        EXPECT_TRUE(drainUntil(mainQueue, [&] { return reply.has_value(); }));
        return reply.value_or(QuillAiReply{});
    }
};

QuillAiReply error(const char* key) {
    QuillAiReply reply;
    reply.errorKey = key;
    return reply;
}

// A used-up quota is a reply of its own kind, with no text, nothing remaining and the limit, and
// not one of the error keys.
QuillAiReply quota(std::int64_t limit) {
    return {"", 0, limit, true, true, std::nullopt};
}

} // namespace

TEST_F(AssistantTest, SendsTheLastTwelveLinesTheLanguageAndTheContext) {
    storeSession();
    server.on("POST", functionPath, reply(200, R"({"reply":"ok"})"));
    std::vector<QuillAiMessage> chat;
    for (int i = 1; i <= 15; ++i)
        chat.push_back(
            {"m_" + std::to_string(i), i % 2 == 1, "line " + std::to_string(i), "src", i % 2 == 0});
    QuillAiContext context;
    context.subjectKey = "net";
    context.subjectLabel = "Sítě";
    context.topic = "IPv4";
    ask(chat, context, UiLang::en);

    auto body = bodyOf(requestsTo(functionPath).at(0));
    ASSERT_EQ(body["messages"].size(), 12u);
    EXPECT_EQ(body["messages"][0], (Json{{"role", "assistant"}, {"content", "line 4"}}));
    EXPECT_EQ(body["messages"][11], (Json{{"role", "user"}, {"content", "line 15"}}));
    EXPECT_EQ(body["lang"], "en");
    EXPECT_EQ(body["context"], (Json{{"subject", "Sítě"}, {"topic", "IPv4"}}));
    EXPECT_EQ(requestsTo(functionPath).at(0).header("authorization"), "Bearer access-1");

    server.clearRequests();
    ask();
    body = bodyOf(requestsTo(functionPath).at(0));
    EXPECT_EQ(body["messages"].size(), 1u);
    EXPECT_EQ(body["lang"], "cs");
    EXPECT_FALSE(body.contains("context"));

    server.clearRequests();
    ask({{"m_1", true, "x", std::nullopt, false}}, QuillAiContext{});
    // A context that was given but is blank is sent as an empty object, while one that wasn't
    // given leaves the field out.
    EXPECT_EQ(bodyOf(requestsTo(functionPath).at(0))["context"], Json::object());
}

TEST_F(AssistantTest, EachAnswerBecomesOneReply) {
    storeSession();
    struct Case {
        ScriptedResponse answer;
        QuillAiReply expected;
    };
    // Numbers sent as text are ignored, so "5" leaves the remaining count unknown and a limit of
    // "10" becomes the default 25. Both 429 and 403 mean the quota is used up. A blank reply, a
    // body that isn't an object and a 500 with a usable text all end as the network error.
    std::vector<Case> cases = {
        {reply(200, R"({"reply":"  **IP** je adresa.  ","remaining":20,"limit":25})"),
         {"  **IP** je adresa.  ", 20, 25, true, false, std::nullopt}},
        {reply(200, R"({"reply":"Ano","remaining":"5"})"),
         {"Ano", std::nullopt, std::nullopt, true, false, std::nullopt}},
        {reply(200, R"({"reply":"  \n"})"), error("quillai_err_network")},
        {reply(200, R"(["reply"])"), error("quillai_err_network")},
        {reply(429, ""), quota(25)},
        {reply(403, R"({"limit":10})"), quota(10)},
        {reply(403, R"({"limit":"10"})"), quota(25)},
        {reply(500, R"({"reply":"no"})"), error("quillai_err_network")},
    };
    for (const auto& c : cases) {
        server.set("POST", functionPath, {c.answer});
        EXPECT_EQ(ask(), c.expected) << c.answer.status << " " << c.answer.body;
    }
}

TEST_F(AssistantTest, WithoutASessionOrWithARefusedOneTheAnswerIsAuth) {
    EXPECT_EQ(ask(), error("quillai_err_auth"));
    EXPECT_TRUE(server.requests().empty());

    storeSession();
    server.set("POST", functionPath, {reply(401, "{}")});
    server.set("POST", "/auth/v1/token?grant_type=refresh_token", {reply(403, "{}")});
    EXPECT_EQ(ask(), error("quillai_err_auth"));

    // Renewed, then refused again: no second renewal.
    server.clearRequests();
    server.set("POST", "/auth/v1/token?grant_type=refresh_token",
               {reply(200, R"({"access_token":"access-2"})")});
    // No session is stored anew before this call, so it also relies on the refused renewal above
    // having left the old one in place.
    EXPECT_EQ(ask(), error("quillai_err_auth"));
    // One request with the old token and one retry with the renewed token.
    EXPECT_EQ(requestsTo(functionPath).size(), 2u);
    EXPECT_EQ(requestsTo("/auth/v1/token").size(), 1u);
    // The renewed token is kept even though the retry was refused.
    EXPECT_EQ(secret(accountKeys::accessToken), "access-2");

    // Renewed and answered.
    server.set("POST", functionPath, {reply(401, "{}"), reply(200, R"({"reply":"Ahoj"})")});
    EXPECT_EQ(ask().reply, "Ahoj");
}
