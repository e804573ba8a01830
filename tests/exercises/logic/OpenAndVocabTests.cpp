#include "exercises/logic/LogicSupport.h"
#include "exercises/openq/OpenModels.h"
#include "exercises/vocab/VocabModel.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using test::specOf;

TEST(FreeSpec, QuestionsElseRowsAndTheFormattedSample) {
    const FreeSpec both = FreeSpec::read(specOf(R"({"questions": [{"question": "Q"}],
        "rows": [{"question": "R"}, {"question": "S"}]})"));
    ASSERT_EQ(both.items.size(), 1u);
    EXPECT_EQ(both.items[0].question, "Q");
    const FreeSpec rows = FreeSpec::read(specOf(R"({"questions": [1, "x"],
        "rows": [{"stem": "stem only", "sample": "s", "qCs": "q_key", "aCs": "a_key"},
                 {"question": "", "sample": "plain", "aCs": "ignored"}], "tip": "tip_key"})"));
    ASSERT_EQ(rows.items.size(), 2u);
    EXPECT_EQ(rows.items[0].question, "stem only");
    EXPECT_EQ(OpenModel::forFree(specOf(R"({"questions": [], "rows": [{}, {}, {}]})")),
              OpenModel(3));
    const Translate tr = [](std::string_view key) {
        return key == "sample_fmt" ? std::string("%s → %s %s") : "<" + std::string(key) + ">";
    };
    EXPECT_EQ(freeSampleText(rows.items[0], tr), "<q_key> → s <a_key>");
    EXPECT_EQ(freeSampleText(rows.items[1], tr), "plain");
    EXPECT_EQ(rows.tip, "tip_key");
}

TEST(OpenModel, FinishingIsAlwaysRightAndShowsEverythingEachTime) {
    OpenModel model(2);
    model.toggle(1);
    model.toggle(1);
    model.toggle(5);
    EXPECT_FALSE(model.shown(1));
    model.setValue(0, "my answer");
    model.setValue(4, "lost");
    EXPECT_EQ(model.value(0), "my answer");
    EXPECT_EQ(model.value(4), "");
    EXPECT_EQ(model.check(), CheckOutcome::of(true));
    model.showCheck({"feedback_ok", "ok"});
    EXPECT_TRUE(model.shown(0) && model.shown(1));
    EXPECT_EQ(model.feedback(), (Feedback{"feedback_ok", "ok"}));
    model.toggle(0);
    EXPECT_FALSE(model.shown(0));
    EXPECT_EQ(model.check(), CheckOutcome::of(true));
    model.showCheck({"feedback_ok", "ok"});
    EXPECT_TRUE(model.shown(0));
    EXPECT_EQ(model.value(0), "my answer"); // never checked, never cleared
}

// Types and checks one answer; returns the prompts left in the queue.
std::vector<std::string> answer(VocabModel& model, const std::string& typed,
                                test::DoneCounter& done) {
    model.setValue(typed);
    model.check(test::keyItself, done.callback());
    std::vector<std::string> prompts;
    for (const VocabCard& card : model.cards())
        prompts.push_back(card.prompt);
    return prompts;
}

TEST(VocabQueue, RightLeavesWrongGoesBackPartialStays) {
    VocabModel model(vocabCards(specOf(R"({"sections": [
        {"header": 1, "rows": [{"prompt": "A", "answers": "das Haus|Haus"},
                               {"prompt": "B", "answers": "Straße"}]},
        {"header": "H2", "rows": [{"prompt": "C", "answers": "|der Hund|Hund"}]}]})")));
    ASSERT_EQ(model.total(), 3u);
    EXPECT_EQ(model.current()->header, "1");
    test::DoneCounter done;
    EXPECT_EQ(answer(model, "das", done), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(model.feedback(), (Feedback{"trans_incomplete", "warn"}));
    EXPECT_EQ(model.value(), "das");
    EXPECT_EQ(answer(model, "Maus", done), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(model.feedback().kind, "err");
    EXPECT_EQ(model.value(), "");
    EXPECT_EQ(answer(model, "strasse", done), (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(model.feedback(), Feedback{});
    EXPECT_EQ(model.done(), 1u);
    EXPECT_EQ(answer(model, "Hund", done), (std::vector<std::string>{"A"}));
    EXPECT_EQ(done.calls, 0);
    EXPECT_EQ(answer(model, "haus", done), std::vector<std::string>{});
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(model.feedback(), (Feedback{"trans_done", "ok"}));
    EXPECT_EQ(model.value(), "haus");
    // Finished for good: nothing more is checked or reported.
    model.check(test::keyItself, done.callback());
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(model.done(), model.total());
}

TEST(VocabQueue, AWrongAnswerNamesTheFirstAlternativeAsWritten) {
    struct Case {
        const char* answers;
        const char* shown;
    } cases[] = {{R"("|der Hund|Hund")", "der Hund"},
                 {R"(" das Haus |Haus")", " das Haus "},
                 {R"(["list"])", ""},
                 {"12", "12"}};
    for (const Case& c : cases) {
        VocabModel model(vocabCards(specOf(std::string(R"({"sections": [{"rows": [
            {"prompt": "P", "answers": )") +
                                           c.answers + "}]}]}")));
        model.setValue("wrong");
        model.check([](std::string_view) { return std::string("Správně je: %s"); }, {});
        EXPECT_EQ(model.feedback().text, std::string("Správně je: ") + c.shown) << c.answers;
        EXPECT_EQ(model.cards().size(), 1u); // a single card stays the current one
    }
}

TEST(VocabQueue, AnEmptyFieldChecksNothing) {
    VocabModel model(vocabCards(specOf(R"({"sections": [{"rows": [
        {"prompt": "A", "answers": "Haus"}, {"prompt": "B", "answers": "Maus"},
        {"prompt": "C", "answers": "Laus"}]}]})")));
    test::DoneCounter done;
    EXPECT_EQ(answer(model, "Haus", done), (std::vector<std::string>{"B", "C"}));
    // The second Enter of a double Enter meets the next card with its field emptied.
    for (const char* typed : {"", "  \t", "\xC2\xA0"}) {
        EXPECT_EQ(answer(model, typed, done), (std::vector<std::string>{"B", "C"})) << typed;
        EXPECT_EQ(model.feedback(), Feedback{}) << typed;
    }
    EXPECT_EQ(model.done(), 1u);
    // Something typed is checked as before: a wrong answer goes to the end.
    EXPECT_EQ(answer(model, "x", done), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(model.feedback().kind, "err");
}

TEST(VocabQueue, NoCardsMeansFinishedWithoutAReport) {
    for (const char* json : {"{}", R"({"sections": [{"rows": []}, 3]})"}) {
        VocabModel model(vocabCards(specOf(json)));
        EXPECT_EQ(model.current(), nullptr);
        test::DoneCounter done;
        model.check(test::keyItself, done.callback());
        EXPECT_EQ(done.calls, 0);
        EXPECT_EQ(model.total(), 0u);
    }
}

} // namespace
} // namespace qb
