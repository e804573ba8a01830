/*
 * Runs the assistant chat of a signed-in model against a scripted loopback server over real HTTP.
 * A test scripts the reply with answer(), sends a question through the model, and drains the main
 * queue until the model stops thinking. It then reads the messages, the error key, the day's used
 * count and the tick. Results reach the model only when that queue is drained, so a test that
 * changes the chat between sending and draining gets the same order of events on every run.
 */
#include "core/stores/QuillAiStore.h"
#include "model/BackendFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace qb::test;
using qb::QuillAiContext;
using qb::QuillAiMessage;
using qb::QuillAiStore;

class AssistantActions : public BackendFixture {
protected:
    void SetUp() override {
        // The session must be stored first: start() builds the model and waits until it has read
        // the stored session.
        storeSession();
        start();
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const auto& message : model->quillAiMessages())
            result.push_back(message.text);
        return result;
    }

    // Asks and waits for the answer to be applied.
    void ask(const std::string& question) {
        model->sendQuillAiMessage(question);
        // A timeout ends only this helper, because ASSERT returns from the function it stands in;
        // the calling test runs on. For a refused question the model is not thinking, so the wait
        // ends on its first pass.
        ASSERT_TRUE(drainUntil([&] { return !model->quillAiThinking(); }));
    }

    // Brings the store to the current day before reading, so a count left from an earlier day is
    // not taken for today's.
    std::int64_t usedToday() {
        model->quillAi().ensureToday();
        return model->quillAi().usedToday();
    }
};

// The third field is the topic: it is what an answer carries as its source and what the request
// body sends as "topic".
const QuillAiContext subnetting{"wifi", "Sítě", "Subnetting", "What is a /24?", "", "", ""};

TEST_F(AssistantActions, AQuestionAndItsAnswerGetIdsAndTheAnswerCountsTheAllowance) {
    // The used count is derived from the reply: limit 25 less remaining 20 gives the 5 expected
    // below. The spaces around the reply text are there to show that it is kept as sent, while the
    // question is trimmed.
    answer("POST", quillAi, reply(200, R"({"reply": " A /24 has 256 addresses. ",
                                              "remaining": 20, "limit": 25})"));
    model->openQuillAi(subnetting, std::nullopt);
    ask("  What is a /24?\n");
    ASSERT_EQ(model->quillAiMessages().size(), 2u);
    EXPECT_EQ(model->quillAiMessages()[0],
              (QuillAiMessage{"m_1", true, "What is a /24?", std::nullopt, false}));
    EXPECT_EQ(model->quillAiMessages()[1],
              (QuillAiMessage{"m_2", false, " A /24 has 256 addresses. ", "Subnetting", true}));
    EXPECT_EQ(usedToday(), 5);
    EXPECT_EQ(model->tick(), 1);

    model->clearQuillAiChat();
    EXPECT_TRUE(model->quillAiMessages().empty());
    EXPECT_FALSE(model->quillAiContext().has_value());
    // The first exchange took m_1 and m_2, so this question must be m_3: clearing empties the list
    // but does not restart the numbering.
    ask("Next");
    EXPECT_EQ(model->quillAiMessages().front().id, "m_3") << "ids stay unique after clearing";
    EXPECT_EQ(model->quillAiMessages().back().source, std::nullopt) << "no context, no source";
}

TEST_F(AssistantActions, BlankQuestionsAndQuestionsWhileThinkingAreIgnored) {
    answer("POST", quillAi, reply(200, R"({"reply": "ok"})"));
    model->sendQuillAiMessage(" \n\t ");
    EXPECT_TRUE(model->quillAiMessages().empty());
    EXPECT_FALSE(model->quillAiThinking());

    // Both calls run before the queue is drained, so the first question is certain to be pending
    // when the second is dropped. The server then sees one request.
    model->sendQuillAiMessage("First");
    model->sendQuillAiMessage("Second"); // while the first is pending
    ASSERT_TRUE(drainUntil([&] { return !model->quillAiThinking(); }));
    EXPECT_EQ(texts(), (std::vector<std::string>{"First", "ok"}));
    EXPECT_EQ(calls(quillAi).size(), 1u);
}

TEST_F(AssistantActions, TheDailyAllowanceStopsQuestionsUntilTheNextDay) {
    answer("POST", quillAi, reply(200, R"({"reply": "ok"})"));
    model->quillAi().ensureToday();
    // No reply has given a limit yet, so 25 used questions must exhaust the allowance the store
    // starts with. The question is then refused before any message is added or request sent.
    model->quillAi().setUsedToday(25);
    model->sendQuillAiMessage("One more?");
    EXPECT_TRUE(model->quillAiLimitReached());
    EXPECT_TRUE(model->quillAiMessages().empty());
    EXPECT_TRUE(calls(quillAi).empty());

    // Moves the clock from Wednesday to Thursday 10:00 in Prague, which makes the 25 used
    // questions yesterday's.
    clock->advance(std::chrono::hours(24));
    ask("One more?");
    EXPECT_FALSE(model->quillAiLimitReached());
    EXPECT_EQ(texts(), (std::vector<std::string>{"One more?", "ok"}));
}

TEST_F(AssistantActions, FailedAnswersTakeTheQuestionBack) {
    struct Case {
        const char* name;
        ScriptedResponse answer;
        std::optional<std::string> errorKey;
        bool limitReached;
        std::int64_t used;
    };
    // A 429 sets the used count to the limit it names, 25, and raises the limit flag in place of
    // an error key. The other failures leave the count at the 0 set in the loop.
    const Case cases[] = {
        {"quota", reply(429, R"({"limit": 25})"), std::nullopt, true, 25},
        {"server error", reply(500, "down"), "quillai_err_network", false, 0},
        {"blank reply", reply(200, R"({"reply": "   "})"), "quillai_err_network", false, 0},
        {"rejected session", reply(401, ""), "quillai_err_auth", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer("POST", quillAi, c.answer);
        // The token refresh is refused as well, so the 401 case cannot recover with a new access
        // token and ends in the sign-in error.
        answer("POST", "/auth/v1/token?grant_type=refresh_token", reply(400, "{}"));
        model->clearQuillAiChat();
        // Without this reset the 25 left by the quota case would block the question of the next
        // one.
        model->quillAi().setUsedToday(0);
        const auto tick = model->tick();
        ask("Why?");
        EXPECT_TRUE(model->quillAiMessages().empty());
        EXPECT_EQ(model->quillAiErrorKey(), c.errorKey);
        EXPECT_EQ(model->quillAiLimitReached(), c.limitReached);
        EXPECT_EQ(usedToday(), c.used);
        EXPECT_EQ(model->tick(), tick + 1);
    }
    // The next question clears the shown error.
    answer("POST", quillAi, reply(200, R"({"reply": "Because."})"));
    ask("Why?");
    EXPECT_FALSE(model->quillAiErrorKey().has_value());
}

TEST_F(AssistantActions, OpeningKeepsOrReplacesTheConversationByContext) {
    answer("POST", quillAi, reply(200, R"({"reply": "ok"})"));
    // Puts up the other sheets and an old error, so that the checks after opening prove they were
    // cleared.
    model->streakModal.set(qb::StreakModal::hub());
    model->leaderboardOpen.set(true);
    model->quillAiErrorKey.set("quillai_err_network");
    model->openQuillAi(subnetting, std::nullopt);
    EXPECT_TRUE(model->quillAiOpen());
    EXPECT_FALSE(model->streakModal().has_value());
    EXPECT_FALSE(model->leaderboardOpen());
    EXPECT_FALSE(model->quillAiErrorKey().has_value());
    ask("Q");

    model->openQuillAi(subnetting, std::nullopt); // an equal context
    EXPECT_EQ(model->quillAiMessages().size(), 2u);
    model->openQuillAi(std::nullopt, std::nullopt); // no context: a chat with messages stays
    EXPECT_EQ(model->quillAiContext(), subnetting);
    EXPECT_EQ(model->quillAiMessages().size(), 2u);

    // Differs from the open context in the topic alone, which is enough to begin a new
    // conversation.
    QuillAiContext other = subnetting;
    other.topic = "Routing";
    model->openQuillAi(other, std::nullopt); // another context: a new conversation
    EXPECT_EQ(model->quillAiContext(), other);
    EXPECT_TRUE(model->quillAiMessages().empty());
    model->openQuillAi(std::nullopt, std::nullopt); // an empty chat drops its context
    EXPECT_FALSE(model->quillAiContext().has_value());
}

TEST_F(AssistantActions, AnAutoPromptIsSentUnlessBlank) {
    answer("POST", quillAi, reply(200, R"({"reply": "ok"})"));
    model->openQuillAi(subnetting, "   ");
    EXPECT_TRUE(model->quillAiOpen());
    EXPECT_FALSE(model->quillAiThinking());
    EXPECT_TRUE(model->quillAiMessages().empty());

    model->openQuillAi(subnetting, "Explain my mistake");
    // The prompt is sent within openQuillAi itself, so the model is already thinking before the
    // queue runs.
    EXPECT_TRUE(model->quillAiThinking());
    ASSERT_TRUE(drainUntil([&] { return !model->quillAiThinking(); }));
    EXPECT_EQ(texts(), (std::vector<std::string>{"Explain my mistake", "ok"}));
    const auto sent = calls(quillAi);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find(R"("topic":"Subnetting")"), std::string::npos) << sent[0].body;
}

TEST_F(AssistantActions, AnAnswerArrivingAfterTheChatChangedKeepsItsOwnSource) {
    answer("POST", quillAi, reply(200, R"({"reply": "Answer"})"));
    model->openQuillAi(subnetting, std::nullopt);
    model->sendQuillAiMessage("Q");
    // Nothing reaches the model until the main queue runs: the answer is still pending.
    model->clearQuillAiChat();
    // This context has no topic, so a source taken from the chat's present context could not be
    // "Subnetting"; it has to come from the moment the question was asked.
    model->openQuillAi(QuillAiContext{std::nullopt, "Chemie", std::nullopt, std::nullopt,
                                      std::nullopt, std::nullopt, std::nullopt},
                       std::nullopt);
    ASSERT_TRUE(drainUntil([&] { return !model->quillAiThinking(); }));
    ASSERT_EQ(model->quillAiMessages().size(), 1u) << "appended to the emptied chat";
    EXPECT_EQ(model->quillAiMessages()[0].source, "Subnetting");
}

// A failure normally takes its question back out of the chat. Here the question is already gone,
// so the removal must cope with an empty list and still report the error.
TEST_F(AssistantActions, AFailureAfterClearingRemovesNothing) {
    answer("POST", quillAi, reply(500, "down"));
    model->sendQuillAiMessage("Q");
    model->clearQuillAiChat();
    ASSERT_TRUE(drainUntil([&] { return !model->quillAiThinking(); }));
    EXPECT_TRUE(model->quillAiMessages().empty());
    EXPECT_EQ(model->quillAiErrorKey(), "quillai_err_network");
}

} // namespace
