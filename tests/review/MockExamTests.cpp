/*
 * Runs mock exams through their whole life and checks what the learner and the mistake store are
 * left with. An exam is built from hand-made questions by MockExam::start, gets its answers either
 * through its own calls or by setting choiceAnswers and textAnswers directly, and is then marked
 * by submit or by the clock reaching zero. Submission writes to the fixture's model, while
 * ExamReport::of works from the exam's answers and can be asked before it. The two answer lists
 * and the explanations run parallel to the questions, so one index means the same question
 * throughout.
 */
#include "ReviewFixture.h"
#include "core/content/JsonFixture.h"
#include "core/stores/MistakeStore.h"
#include "review/ExamReport.h"
#include "review/MockExam.h"

#include <gtest/gtest.h>

namespace {

using qb::ExamReport;
using qb::MockExam;
using qb::StudyQuestion;

// Three options with the first one right unless told otherwise, so pick 0 is a right answer and 1
// or 2 a wrong one. Subject, topic and prompt match what the submission test records by hand,
// which lets an exam question meet its earlier mistake.
StudyQuestion choice(const std::string& topic, const std::string& prompt,
                     std::int64_t correct = 0) {
    StudyQuestion q;
    q.subjectKey = "wifi";
    q.topic = topic;
    q.prompt = prompt;
    // The id is built from the prompt, so two questions of one topic need different prompts to
    // have different ids: topic "t" and prompt "one" give "wifi|t|one".
    q.id = "wifi|" + topic + "|" + prompt;
    q.options = {"a", "b", "c"};
    q.correct = correct;
    return q;
}

// Has no options and leaves the right index at its default; the expected answer may be plain, as
// "2", or carry its kind, as "num:4".
StudyQuestion typed(const std::string& prompt, const std::string& answer) {
    StudyQuestion q;
    q.subjectKey = "function";
    q.topic = "Čísla";
    q.prompt = prompt;
    q.id = "function|Čísla|" + prompt;
    q.answer = answer;
    return q;
}

// An exam with `right` of `total` choice questions answered right, the rest wrong, in topics
// of the given sizes.
MockExam answered(std::vector<std::pair<std::string, std::pair<int, int>>> topics) {
    std::vector<StudyQuestion> questions;
    std::vector<std::int64_t> picks;
    for (const auto& [topic, score] : topics) {
        for (int i = 0; i < score.second; ++i) {
            // The running number keeps the prompts of a topic apart: "A 0", "A 1" and so on.
            questions.push_back(choice(topic, topic + " " + std::to_string(i)));
            // The right picks come first: a score of {3, 7} gives 0, 0, 0, 1, 1, 1, 1.
            picks.push_back(i < score.first ? 0 : 1);
        }
    }
    // The topics must hold at least one question between them, because start gives nothing for an
    // empty list and the result is dereferenced unchecked.
    auto exam = MockExam::start(std::move(questions));
    // Replaces the list of -1 entries; picks grew in step with questions, so the lengths agree.
    exam->choiceAnswers = picks;
    return *exam;
}

class MockExamTest : public qb::test::ReviewFixture {
protected:
    // Needs no submission first: the report is worked out from the answers as they stand, in the
    // model's language.
    ExamReport report(const MockExam& exam) {
        return ExamReport::of(exam, model->content(), model->lang());
    }
};

TEST_F(MockExamTest, AnExamStartsWithAMinutePerQuestionAndNothingAnswered) {
    EXPECT_FALSE(MockExam::start({}));
    auto exam = MockExam::start({choice("t", "one"), typed("two", "2")});
    ASSERT_TRUE(exam);
    // Two questions at 60 seconds each make 120.
    EXPECT_EQ(exam->totalSec, 120);
    EXPECT_EQ(exam->remainingSec, 120);
    // Both lists have an entry for every question, whatever its kind; -1 and the empty text stand
    // for no answer.
    EXPECT_EQ(exam->choiceAnswers, (std::vector<std::int64_t>{-1, -1}));
    EXPECT_EQ(exam->textAnswers, (std::vector<std::string>{"", ""}));
    // Two minutes or less is low time from the start.
    EXPECT_TRUE(exam->isLowTime());
    // Answers go to the question at idx, so next() has to come before the typed answer. Option 2
    // is wrong here, yet it counts as answered.
    exam->pickOption(2);
    exam->next();
    exam->setTypedAnswer("   ");
    EXPECT_EQ(exam->answeredCount(), 1u); // blanks are no answer
    exam->setTypedAnswer(" 2 ");
    EXPECT_EQ(exam->answeredCount(), 2u);
    exam->next(); // the last question stays the last
    EXPECT_EQ(exam->idx, 1u);
}

TEST_F(MockExamTest, SubmittingRecordsWrongAnswersResolvesRightOnesAndTicksPerChange) {
    auto& store = model->mistakes();
    // Recorded earlier: one question that is now answered right, one that stays wrong.
    store.record("wifi", "t", "Fixed now", {"a", "b", "c"}, 0, "", "");
    store.record("wifi", "t", "Still wrong", {"a", "b", "c"}, 0, "", "");
    // In order: right, wrong, right, unanswered and typed right. An unanswered question is marked
    // wrong like any other.
    auto exam = MockExam::start({choice("t", "Fixed now"), choice("t", "Still wrong"),
                                 choice("t", "Right, never recorded"), typed("Unanswered", "num:4"),
                                 typed("Typed right", "pair:4; 3")});
    exam->choiceAnswers = {0, 2, 0, -1, -1};
    exam->textAnswers = {"", "", "", "", "4; 3"};
    // Taken after the two records above, so that the difference covers the submission alone.
    const auto tickBefore = model->tick();
    exam->submit(*model);
    EXPECT_TRUE(exam->submitted);
    // The streak day, two wrong answers recorded and one mistake cleared.
    EXPECT_EQ(model->tick() - tickBefore, 1 + 2 + 1);
    std::vector<std::string> prompts;
    for (const auto& item : store.items())
        prompts.push_back(item.prompt);
    // Sorted so that the check does not depend on the order in which the store lists its items.
    std::sort(prompts.begin(), prompts.end());
    EXPECT_EQ(prompts, (std::vector<std::string>{"Still wrong", "Unanswered"}));
    // One wrong answer recorded by hand and one by the submission: a repeated mistake raises the
    // count of its item and adds no second one.
    EXPECT_EQ(store.items("wifi").front().wrongCount, 2);
    const auto typedMistake = store.items("function").front();
    // The stored answer keeps its kind, so a later practice round can judge it the same way; -1
    // says that there is no right option.
    EXPECT_EQ(typedMistake.answer, "num:4");
    EXPECT_EQ(typedMistake.correct, -1);

    // A second submission, a tap racing the clock, changes nothing.
    const auto tickAfter = model->tick();
    exam->submit(*model);
    EXPECT_EQ(model->tick(), tickAfter);
    EXPECT_EQ(store.items().size(), 2u);

    // Nor does an answer given after the marking: the exam and its report stay as marked.
    exam->idx = 1;
    // Option 0 is the right one for this question, so a pick that got through would turn a wrong
    // answer into a right one.
    exam->pickOption(0);
    exam->idx = 3;
    // "4" would satisfy "num:4", so this too would change the marking if it were taken.
    exam->setTypedAnswer("4");
    EXPECT_EQ(exam->choiceAnswers[1], 2);
    EXPECT_EQ(exam->textAnswers[3], "");
    const std::vector<bool> marked = {true, false, true, false, true};
    for (std::size_t i = 0; i < marked.size(); ++i)
        EXPECT_EQ(exam->isRight(i), marked[i]) << i;
    const ExamReport report = ExamReport::of(*exam, model->content(), qb::UiLang::cs);
    EXPECT_EQ(report.correct, 3);
    EXPECT_EQ(report.wrong().size(), 2u);
}

TEST_F(MockExamTest, TheClockCountsTicksAndSubmitsAtZeroOnce) {
    // A single question gives 60 seconds: 59 ticks leave one, and the sixtieth submits.
    auto exam = MockExam::start({choice("t", "only")});
    for (int i = 0; i < 59; ++i)
        exam->tick(*model);
    EXPECT_EQ(exam->remainingSec, 1);
    EXPECT_FALSE(exam->submitted);
    exam->tick(*model);
    EXPECT_EQ(exam->remainingSec, 0);
    EXPECT_TRUE(exam->submitted);
    exam->tick(*model);
    EXPECT_EQ(exam->remainingSec, 0);
    // The unanswered question was recorded by the submission at zero, and the tick after it
    // recorded nothing more.
    EXPECT_EQ(model->mistakes().items().size(), 1u);
    // Negative time is shown as zero. 121 seconds are 2 × 60 + 1, hence "02:01".
    EXPECT_EQ(qb::clockText(-5), "00:00");
    EXPECT_EQ(qb::clockText(121), "02:01");
    EXPECT_EQ(qb::clockText(1800), "30:00");
}

TEST_F(MockExamTest, ResultsCountScorePercentMarkAndTopicsWeakestFirst) {
    // Each topic is a name with its right answers and its size; the other fields are what the
    // report should make of them.
    struct Case {
        std::vector<std::pair<std::string, std::pair<int, int>>> topics;
        std::int64_t correct, total, percent;
        int mark;
        std::vector<std::string> topicOrder;
    };
    // Percentages are cut, not rounded: 3 of 7 is 42.86 and gives 42. In the first case B at 0.5
    // comes before A at 0.8.
    const Case cases[] = {
        {{{"A", {8, 10}}, {"B", {5, 10}}}, 13, 20, 65, 3, {"B", "A"}},
        {{{"A", {3, 7}}}, 3, 7, 42, 5, {"A"}},
        // Equal ratios keep the order of their first question.
        {{{"X", {1, 2}}, {"Y", {2, 4}}, {"Z", {0, 1}}}, 3, 7, 42, 5, {"Z", "X", "Y"}},
        {{{"A", {4, 4}}}, 4, 4, 100, 1, {"A"}},
    };
    for (const Case& c : cases) {
        const ExamReport r = report(answered(c.topics));
        EXPECT_EQ(r.correct, c.correct);
        EXPECT_EQ(r.total, c.total);
        EXPECT_EQ(r.percent, c.percent);
        EXPECT_EQ(r.mark, c.mark);
        std::vector<std::string> order;
        for (const auto& topic : r.topics)
            order.push_back(topic.name);
        EXPECT_EQ(order, c.topicOrder);
        EXPECT_EQ(r.wrong().size(), static_cast<std::size_t>(c.total - c.correct));
    }
}

TEST_F(MockExamTest, TopicStrengthBands) {
    struct Case {
        int right, size;
        qb::TopicStrength strength;
    };
    const Case cases[] = {{4, 5, qb::TopicStrength::strong},
                          {1, 2, qb::TopicStrength::middling},
                          {2, 5, qb::TopicStrength::weak},
                          {0, 3, qb::TopicStrength::weak}};
    // The cast makes the division a real one; in integers 4 / 5 would be 0 and land in the weak
    // band.
    for (const Case& c : cases)
        EXPECT_EQ(qb::topicStrength(static_cast<double>(c.right) / c.size), c.strength)
            << c.right << "/" << c.size;
}

TEST_F(MockExamTest, TheReviewShowsAnswersAsTheLearnerGaveThem) {
    StudyQuestion broken = choice("t", "Index out of range", 7);
    auto exam = MockExam::start({choice("t", "Picked", 0), broken, typed("Typed", "num:36"),
                                 typed("Blank", "word:parabola|parabolu")});
    exam->choiceAnswers = {1, -1, -1, -1};
    // The typed answer has blanks and a line break around it, which the review leaves out when it
    // shows "35".
    exam->textAnswers = {"", "", "  35 \n", ""};
    exam->remainingSec = 100;
    const ExamReport r = report(*exam);
    ASSERT_EQ(r.results.size(), 4u);
    EXPECT_EQ(r.results[0].userDisplay, "b");
    EXPECT_EQ(r.results[0].rightText, "a");
    EXPECT_EQ(r.results[1].userDisplay, "Bez odpovědi");
    EXPECT_EQ(r.results[1].rightText, ""); // the right index lies outside the options
    EXPECT_EQ(r.results[2].userDisplay, "35");
    EXPECT_EQ(r.results[2].rightText, "36");
    EXPECT_EQ(r.results[3].userDisplay, "Bez odpovědi");
    // The kind is dropped and the first alternative is shown, out of "word:parabola|parabolu".
    EXPECT_EQ(r.results[3].rightText, "parabola");
    // Four questions give 240 seconds, and 240 - 100 left makes 140 taken.
    EXPECT_EQ(r.timeTaken, 140);
}

} // namespace

// The results are built again on every update; the explanations are worked out once, when the
// exam is marked, for the wrong answers only, each from its own question.
TEST_F(MockExamTest, MarkingKeepsAnExplanationForEachWrongAnswerOnly) {
    auto withExpl = [](StudyQuestion q, const std::string& expl) {
        q.expl = expl;
        return q;
    };
    auto exam = MockExam::start({withExpl(choice("t", "Right one"), "right because"),
                                 withExpl(choice("t", "Wrong one"), "  wrong because "),
                                 withExpl(typed("Typed wrong", "4"), "typed because")});
    exam->choiceAnswers = {0, 1, -1};
    exam->textAnswers = {"", "", "5"};
    EXPECT_TRUE(exam->explanations.empty()) << "nothing is worked out before the marking";
    exam->submit(*model);
    // The list keeps a place for right answers too, left empty, so that an index still finds its
    // question. The checks below index into it, hence the assertion.
    ASSERT_EQ(exam->explanations.size(), 3u);
    EXPECT_TRUE(exam->explanations[0].isEmpty());
    // The blanks around the question's own explanation are trimmed.
    EXPECT_EQ(exam->explanations[1].explicitExpl, "wrong because");
    EXPECT_EQ(exam->explanations[2].explicitExpl, "typed because");
}

// The explanations are worked out on a worker from the start; the marking must hand each wrong
// answer its own question's, as an exam worked out on the spot would, whether the worker has
// finished or there was none.
TEST_F(MockExamTest, BackgroundExplanationsMatchThoseWorkedOutOnTheSpot) {
    auto withSlides = [](StudyQuestion q, std::vector<const char*> slides) {
        for (const char* slide : slides)
            q.slides.push_back(qb::test::object(slide));
        return q;
    };
    // The first two questions share the slide titles "Ports" and "Masks" but differ in wording,
    // and only the second has a tip, so an explanation handed to the wrong question would show.
    const std::vector<StudyQuestion> questions = {
        withSlides(choice("t", "Which port does HTTP use?"),
                   {R"({"title": "Ports", "lines": ["HTTP uses port 80.", "HTTPS 443."]})",
                    R"({"title": "Masks", "lines": ["A /24 mask has 256 addresses."]})"}),
        withSlides(
            choice("t", "How many addresses has a /24 mask?"),
            {R"({"title": "Ports", "lines": ["HTTP uses port 80."]})",
             R"({"title": "Masks", "tip": "Count powers of two", "lines": ["A /24 mask has 256 addresses.", "A /25 has 128."]})"}),
        choice("t", "Answered right"),
        withSlides(typed("Kolik je 6 * 6?", "36"),
                   {R"({"title": "Násobení", "lines": ["Šest krát šest je 36."]})"}),
    };
    for (const bool inBackground : {true, false}) {
        auto exam = MockExam::start(questions);
        ASSERT_TRUE(exam);
        // Dropping the background work before the submission leaves submit to work the
        // explanations out itself.
        if (!inBackground)
            exam->explaining = {};
        // Wrong, wrong, right, and a typed 35 where 36 is expected, so the third explanation
        // should stay empty.
        exam->choiceAnswers = {1, 2, 0, -1};
        exam->textAnswers = {"", "", "", "35"};
        exam->submit(*model);
        ASSERT_EQ(exam->explanations.size(), questions.size());
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const auto expected =
                exam->isRight(i) ? qb::SmartExplanation{} : qb::explainQuestion(questions[i]);
            EXPECT_EQ(exam->explanations[i], expected)
                << "question " << i << (inBackground ? " from the worker" : " on the spot");
        }
        // The comparison above would also hold if both sides were empty; these fixed values make
        // sure that something was found.
        EXPECT_EQ(exam->explanations[0].sourceTitle, "Ports");
        EXPECT_EQ(exam->explanations[1].tip, "Count powers of two");
        EXPECT_EQ(exam->explanations[3].sourceTitle, "Násobení");
    }
}
