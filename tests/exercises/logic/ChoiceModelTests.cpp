#include "core/stores/MistakeStore.h"
#include "exercises/choice/ChoiceModel.h"
#include "exercises/contract/CheckEnding.h"
#include "exercises/logic/LogicSupport.h"
#include "platform/ManualClock.h"
#include "platform/MemoryKeyValueStore.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using test::specOf;
using Verdict = CheckOutcome::Verdict;

// A quiz whose checks end as on the page, filing into a mistake store in memory, counting
// ticks and completion reports.
class ChoiceFiling : public ::testing::Test {
protected:
    std::shared_ptr<MemoryKeyValueStore> defaults = std::make_shared<MemoryKeyValueStore>();
    MistakeStore mistakes{defaults, std::make_shared<ManualClock>()};
    int ticks = 0;
    test::DoneCounter done;

    Feedback end(const CheckOutcome& outcome, std::optional<std::string> subject = "wifi") {
        return endCheck(outcome, {"feedback_retry_short", test::keyItself, done.callback(),
                                  MistakeFiling{&mistakes, effectiveSubjectKey(subject), "Kvíz",
                                                [this] { ++ticks; }}});
    }
};

constexpr const char* kThreeQuestions = R"({"questions": [
    {"prompt": "  Co je IP?\n", "options": ["adresa", "kabel"], "correct": 0, "expl": "Vlastní"},
    {"prompt": "Port HTTP?", "options": ["80", "21", "22"], "correct": "0"},
    {"prompt": "Maska /24?", "options": ["255.0.0.0", "255.255.255.0"], "correct": 1}],
    "expls": ["", "Webový port", "Třetí"], "meanings": ["m1"]})";

TEST_F(ChoiceFiling, NothingPickedRecordsEveryQuestionWithItsExplanation) {
    const ChoiceSpec spec = ChoiceSpec::read(specOf(kThreeQuestions));
    ChoiceModel model = ChoiceModel::forSpec(specOf(kThreeQuestions));
    EXPECT_EQ(model.picks(), (std::vector<std::int64_t>{-1, -1, -1}));
    EXPECT_EQ(end(model.check(spec)), (Feedback{"feedback_retry_short", "err"}));
    EXPECT_EQ(done.calls, 0);
    EXPECT_EQ(ticks, 3);
    const auto items = mistakes.items("wifi");
    ASSERT_EQ(items.size(), 3u);
    for (const MistakeItem& item : items) {
        EXPECT_EQ(item.topic, "Kvíz");
        EXPECT_EQ(item.answer, "");
    }
    // The question's own explanation wins; the empty entry of "expls" holds no place.
    const auto expl = [&](const std::string& prompt) {
        for (const auto& item : items)
            if (item.prompt == prompt)
                return item.expl;
        return std::string("missing");
    };
    EXPECT_EQ(expl("Co je IP?"), "Vlastní");
    EXPECT_EQ(expl("Port HTTP?"), "Třetí");
    EXPECT_EQ(expl("Maska /24?"), "");
}

TEST_F(ChoiceFiling, RightPicksResolveTheirMistakeByTrimmedLowercasedPrompt) {
    const ChoiceSpec spec = ChoiceSpec::read(specOf(kThreeQuestions));
    ChoiceModel model = ChoiceModel::forSpec(specOf(kThreeQuestions));
    end(model.check(spec));
    ASSERT_EQ(mistakes.items().size(), 3u);
    EXPECT_TRUE(mistakes.items().front().id.starts_with("wifi|"));

    ticks = 0;
    model.choose(0, 0);
    model.choose(1, 0);
    end(model.check(spec));
    // Two resolved (a tick each), one recorded again (a tick); its count grows.
    EXPECT_EQ(ticks, 3);
    const auto left = mistakes.items();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, "wifi|maska /24?");
    EXPECT_EQ(left[0].wrongCount, 2);
    EXPECT_EQ(done.calls, 0);

    // All right: nothing left to resolve, so no tick; success on every press.
    ticks = 0;
    model.choose(2, 1);
    end(model.check(spec));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(end(model.check(spec)), (Feedback{"feedback_ok", "ok"}));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(done.calls, 2);
    EXPECT_TRUE(mistakes.items().empty());
}

TEST_F(ChoiceFiling, WithoutARouteSubjectMistakesAreGeneral) {
    const auto json = R"({"questions": [{"prompt": "Q", "options": ["a", "b"]}]})";
    ChoiceModel model = ChoiceModel::forSpec(specOf(json));
    end(model.check(ChoiceSpec::read(specOf(json))), std::nullopt);
    ASSERT_EQ(mistakes.items().size(), 1u);
    EXPECT_EQ(mistakes.items()[0].subjectKey, "general");
    EXPECT_EQ(mistakes.items()[0].id, "general|q");
}

TEST_F(ChoiceFiling, ABlankPromptFilesNothingButStillTicks) {
    const auto json = R"({"questions": [{"prompt": "  ", "options": ["a", "b"], "correct": 1}]})";
    ChoiceModel model = ChoiceModel::forSpec(specOf(json));
    model.choose(0, 0);
    end(model.check(ChoiceSpec::read(specOf(json))));
    EXPECT_TRUE(mistakes.items().empty());
    EXPECT_EQ(ticks, 1);
}

// Questions are filed in their order, so of two sharing a prompt the later answer decides.
TEST_F(ChoiceFiling, OfTwoQuestionsWithOnePromptTheLaterAnswerDecides) {
    const auto json = R"({"questions": [{"prompt": "Which?", "options": ["a", "b"]},
                                        {"prompt": "which? ", "options": ["c", "d"]}]})";
    const ChoiceSpec spec = ChoiceSpec::read(specOf(json));
    ChoiceModel model = ChoiceModel::forSpec(specOf(json));
    model.choose(0, 1);
    model.choose(1, 0);
    end(model.check(spec));
    EXPECT_TRUE(mistakes.items().empty());
    model.choose(0, 0);
    model.choose(1, 1);
    end(model.check(spec));
    ASSERT_EQ(mistakes.items().size(), 1u);
    EXPECT_EQ(mistakes.items()[0].options, (std::vector<std::string>{"c", "d"}));
}

AnsweredQuestion answered(std::string prompt, std::vector<std::string> options,
                          std::int64_t correct, std::string expl, bool right) {
    return {std::move(prompt), std::move(options), correct, std::move(expl), right};
}

TEST(ChoiceCheck, EveryQuestionAnsweredInOrderAndRightOnlyWhenEveryPickIs) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::int64_t> picks;
        CheckOutcome outcome;
    } cases[] = {
        // The question's own explanation wins; the empty entry of "expls" holds no place.
        {"nothing picked",
         kThreeQuestions,
         {-1, -1, -1},
         {Verdict::wrong,
          {answered("  Co je IP?\n", {"adresa", "kabel"}, 0, "Vlastní", false),
           answered("Port HTTP?", {"80", "21", "22"}, 0, "Třetí", false),
           answered("Maska /24?", {"255.0.0.0", "255.255.255.0"}, 1, "", false)}}},
        {"one pick wrong",
         kThreeQuestions,
         {0, 0, 0},
         {Verdict::wrong,
          {answered("  Co je IP?\n", {"adresa", "kabel"}, 0, "Vlastní", true),
           answered("Port HTTP?", {"80", "21", "22"}, 0, "Třetí", true),
           answered("Maska /24?", {"255.0.0.0", "255.255.255.0"}, 1, "", false)}}},
        {"every pick right",
         kThreeQuestions,
         {0, 0, 1},
         {Verdict::right,
          {answered("  Co je IP?\n", {"adresa", "kabel"}, 0, "Vlastní", true),
           answered("Port HTTP?", {"80", "21", "22"}, 0, "Třetí", true),
           answered("Maska /24?", {"255.0.0.0", "255.255.255.0"}, 1, "", true)}}},
        {"no questions", R"({"questions": "none"})", {}, {Verdict::right, {}}},
        {"correct missing is the first",
         R"({"questions": [{"prompt": "Q", "options": ["a"]}]})",
         {0},
         {Verdict::right, {answered("Q", {"a"}, 0, "", true)}}},
        {"correct out of range never right",
         R"({"questions": [{"prompt": "Q", "options": ["a", "b"], "correct": 7}]})",
         {1},
         {Verdict::wrong, {answered("Q", {"a", "b"}, 7, "", false)}}},
        {"correct -1 right only unpicked",
         R"({"questions": [{"prompt": "Q", "options": ["a"], "correct": -1}]})",
         {-1},
         {Verdict::right, {answered("Q", {"a"}, -1, "", true)}}},
        {"non-objects skipped",
         R"({"questions": [1, null, "x", {"options": ["a"]}]})",
         {0},
         {Verdict::right, {answered("", {"a"}, 0, "", true)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChoiceModel model = ChoiceModel::forSpec(specOf(c.json));
        ASSERT_EQ(model.picks().size(), c.picks.size());
        for (std::size_t i = 0; i < c.picks.size(); ++i)
            model.choose(i, c.picks[i]);
        EXPECT_EQ(model.check(ChoiceSpec::read(specOf(c.json))), c.outcome);
    }
}

TEST(ChoiceMarks, OnlyThePickedOptionIsMarkedAndOnlyAfterACheck) {
    ChoiceModel model(1);
    model.choose(0, 1);
    EXPECT_EQ(model.mark(0, 1, 0), std::nullopt);
    model.showCheck({"feedback_retry_short", "err"});
    EXPECT_EQ(model.mark(0, 1, 0), false);
    EXPECT_EQ(model.mark(0, 0, 0), std::nullopt); // the right option is not pointed out
    // A new pick moves the mark at once and keeps the feedback.
    model.choose(0, 0);
    EXPECT_EQ(model.mark(0, 0, 0), true);
    EXPECT_EQ(model.mark(0, 1, 0), std::nullopt);
    EXPECT_EQ(model.feedback().kind, "err");
    // Picks outside the questions are ignored.
    model.choose(5, 0);
    EXPECT_EQ(model.pick(5), -1);
}

TEST(ChoiceSpec, ExplanationAndCorrectTextFallBackInOrder) {
    const ChoiceSpec spec = ChoiceSpec::read(specOf(R"({"questions": [
        {"options": ["a", "b"], "correct": 1, "expl": "own"},
        {"options": ["a"], "correct": 3, "expl": "null"},
        {"options": ["a"]}], "expls": ["first", "second"]})"));
    EXPECT_EQ(spec.explanation(0), "own");
    EXPECT_EQ(spec.explanation(1), "second");
    EXPECT_EQ(spec.explanation(2), std::nullopt);
    EXPECT_EQ(spec.correctText(0), "b");
    EXPECT_EQ(spec.correctText(1), "");
    EXPECT_EQ(spec.correctText(2), "a");
}

} // namespace
} // namespace qb
