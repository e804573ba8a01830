#include "core/stores/QuillAiStore.h"
#include "streaks/QuillAiHomeCard.h"
#include "streaks/QuillAiModalView.h"
#include "streaks/StreakViewsFixture.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

namespace {

using namespace qb;
using namespace qb::test;
using namespace qb::ui;

class AssistantViews : public StreakViewsFixture {
protected:
    void SetUp() override {
        storeSession();
        start();
    }
    void showChat() {
        show([](AppModel& vm) { return Node(QuillAiModalView{&vm}); });
    }
    TestNode field() { return host.find(byIdentifier("quillai-input")); }
    TestNode send() { return host.find(byIdentifier("quillai-send")); }
    std::string draft() { return field().data<TextFieldData>().text.get(); }
};

TEST_F(AssistantViews, TheQuotaIsNeverNegativeNorAboveTheLimit) {
    defaults->setText(QuillAiStore::dateKey, StreaksFixture::dayAt(0));
    for (auto [used, shown] :
         {std::pair{30, "0/25"}, std::pair{-3, "25/25"}, std::pair{4, "21/25"}}) {
        defaults->setInt(QuillAiStore::usedKey, used);
        model->bumpTick();
        showChat();
        EXPECT_EQ(host.find(byIdentifier("quillai-quota")).text(), shown) << used;
    }
}

TEST_F(AssistantViews, BlankDraftsAndDraftsWhileWaitingAreNotSent) {
    answer("POST", quillAi, reply(200, R"({"reply": "**Two** answers *here*"})"));
    showChat();
    field().type("  \n ");
    host.update();
    EXPECT_FALSE(send().isEnabled());
    field().submit();
    host.update();
    EXPECT_EQ(draft(), "  \n ");
    EXPECT_TRUE(model->quillAiMessages().empty());

    field().type("  Why?  ");
    host.update();
    EXPECT_TRUE(send().isEnabled());
    send().tap();
    host.update();
    EXPECT_EQ(draft(), "");
    ASSERT_EQ(model->quillAiMessages().size(), 1u);
    EXPECT_EQ(model->quillAiMessages()[0].text, "Why?");
    EXPECT_TRUE(model->quillAiThinking());
    EXPECT_TRUE(host.contains(byText("quillai_thinking")));

    field().type("And?");
    host.update();
    EXPECT_FALSE(send().isEnabled()) << "an answer is awaited";
    field().submit();
    host.update();
    EXPECT_EQ(draft(), "And?");
    ASSERT_TRUE(settleUntil([&] { return !model->quillAiThinking(); }));
    EXPECT_TRUE(host.contains(byText("Two answers *here*")));
    EXPECT_TRUE(host.contains(byLabel("quillai_clear")));
}

TEST_F(AssistantViews, AFailedFirstQuestionBringsBackTheWelcomeWithoutScrolling) {
    answer("POST", quillAi, reply(500, "down"));
    showChat();
    EXPECT_TRUE(host.contains(byIdentifier("quillai-welcome")));
    EXPECT_FALSE(host.contains(byLabel("quillai_clear")));
    host.takeScrolls();
    host.find(byText("Otázka dvě")).tap();
    host.update();
    EXPECT_EQ(host.takeScrolls().size(), 1u) << "the new message is scrolled to";
    ASSERT_TRUE(settleUntil([&] { return !model->quillAiThinking(); }));
    EXPECT_TRUE(model->quillAiMessages().empty());
    EXPECT_TRUE(host.contains(byIdentifier("quillai-welcome")));
    EXPECT_EQ(host.find(byIdentifier("quillai-error")).text(), "Asistent neodpovídá");
    EXPECT_TRUE(host.takeScrolls().empty());
}

TEST_F(AssistantViews, TheLimitRowShowsWhenTodaysQuestionsAreUsed) {
    defaults->setText(QuillAiStore::dateKey, StreaksFixture::dayAt(0));
    defaults->setInt(QuillAiStore::usedKey, 25);
    showChat();
    field().type("One more");
    send().tap();
    host.update();
    EXPECT_TRUE(host.contains(byIdentifier("quillai-limit")));
    EXPECT_TRUE(model->quillAiMessages().empty());
}

TEST_F(AssistantViews, TheContextLineShowsOnlyForAQuestion) {
    QuillAiContext context;
    context.topic = "";
    context.question = "Co je IP?";
    model->openQuillAi(context, std::nullopt);
    showChat();
    const auto line = host.find(byIdentifier("quillai-context"));
    ASSERT_TRUE(line.exists());
    EXPECT_TRUE(line.find(byText("Otázka")).exists());
    EXPECT_TRUE(line.find(byText("Co je IP?")).exists());
    EXPECT_TRUE(host.contains(byText("quillai_ctx_chip_1")));
    model->clearQuillAiChat();
    host.update();
    EXPECT_FALSE(host.contains(byIdentifier("quillai-context")));
    EXPECT_TRUE(host.contains(byText("Otázka jedna")));
}

TEST_F(AssistantViews, TheFullCardsChipsSendTheirTranslatedText) {
    answer("POST", quillAi, reply(200, R"({"reply": "ok"})"));
    model->lang.set(UiLang::en);
    show([](AppModel& vm) { return Node(QuillAiHomeCard{&vm, false}); });
    host.find(byText("Question three")).tap();
    EXPECT_TRUE(model->quillAiOpen());
    ASSERT_FALSE(model->quillAiMessages().empty());
    EXPECT_EQ(model->quillAiMessages()[0].text, "Question three");
    ASSERT_TRUE(drainUntil([&] { return !model->quillAiThinking(); }));

    show([](AppModel& vm) { return Node(QuillAiHomeCard{&vm, true}); });
    model->quillAiOpen.set(false);
    host.find(byIdentifier("quillai-ask")).tap();
    EXPECT_TRUE(model->quillAiOpen());
    EXPECT_EQ(model->quillAiMessages().size(), 2u) << "the ask button sends nothing";
}

} // namespace
