#include "core/content/Content.h"
#include "core/content/JsonAccess.h"
#include "core/stores/MistakeStore.h"
#include "platform/ManualClock.h"
#include "platform/MemoryKeyValueStore.h"
#include "practice/book/LitQuizModel.h"
#include "practice/english/EngExCheck.h"
#include "practice/listen/ListenControls.h"
#include "practice/math/MathGridGeometry.h"
#include "practice/math/MathPractice.h"
#include "practice/quiz/QuizSpecs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qb {
namespace {

J jsonObject(const char* text) {
    return J::parse(text).value_or(J());
}

class MistakesInMemory : public testing::Test {
protected:
    MistakeStore mistakes{std::make_shared<MemoryKeyValueStore>(), std::make_shared<ManualClock>()};
    int ticks = 0;
    std::function<void()> bump = [this] { ++ticks; };
};

// The drawing grid of the maths cards: 28-point cells, an 18-point margin, 10 by 8 cells.
TEST(MathGridSnap, AcceptsTapsWithinNearlyHalfACell) {
    const GridGeometry g;
    const double rowY = 18 + 28 * 8 - 28 * 2;
    EXPECT_EQ(g.snap({18 + 28 * 3 + 12, rowY}), (GridPoint{3, 2}));
    EXPECT_EQ(g.snap({18 + 28 * 3 + 13, rowY}), std::nullopt);
    EXPECT_EQ(g.snap({18, 18 + 28 * 8}), (GridPoint{0, 0}));
    EXPECT_EQ(g.snap({18 + 28 * 10, 18}), (GridPoint{10, 8}));
    EXPECT_EQ(g.snap({18 + 28 * 11, 18}), std::nullopt);
    EXPECT_EQ(g.snap({-40, -40}), std::nullopt);
    EXPECT_DOUBLE_EQ(g.width(), 316);
    EXPECT_DOUBLE_EQ(g.height(), 260);
}

TEST(MathGridTap, PlacesRemovesAndRespectsTheLimit) {
    const GridGeometry g;
    const std::vector<GridPoint> given{{1, 1}};
    auto at = [&](GridPoint p) { return g.position(p); };
    EXPECT_EQ(gridTap(g, given, {}, 2, at({1, 1})), std::nullopt);
    EXPECT_EQ(gridTap(g, given, {}, 0, at({3, 3})), std::nullopt);
    EXPECT_EQ(gridTap(g, given, {{2, 2}}, 1, at({3, 3})), std::nullopt);
    EXPECT_EQ(gridTap(g, given, {{2, 2}}, 1, at({2, 2})), std::vector<GridPoint>{});
    EXPECT_EQ(gridTap(g, given, {{2, 2}, {4, 4}, {5, 5}}, 3, at({2, 2})),
              (std::vector<GridPoint>{{4, 4}, {5, 5}}));
    EXPECT_EQ(gridTap(g, given, {{2, 2}}, 2, at({3, 3})), (std::vector<GridPoint>{{2, 2}, {3, 3}}));
}

TEST(MathYears, MapToTheirPrefixes) {
    EXPECT_EQ(mathPrefix(0), "mat0.");
    EXPECT_EQ(mathPrefix(1), "mat.");
    EXPECT_EQ(mathPrefix(5), "mat.");
    EXPECT_EQ(mathPrefix(-1), "mat.");
    EXPECT_EQ(mathPrefix(4), "mat4.");
    // The number pad only where it can type the whole answer.
    for (std::string_view padded : {"1000", "num:36", "2.5", "0,75"})
        EXPECT_TRUE(wantsNumberPad(padded)) << padded;
    for (std::string_view typed :
         {"-4", "5/6", "5√2", "π", "word:parabola", "pair:4; 3", "1.2.3", ""})
        EXPECT_FALSE(wantsNumberPad(typed)) << typed;
}

class MathCheck : public MistakesInMemory {};

TEST_F(MathCheck, FilesWrongTypedAnswersAndResolvesThemWhenRight) {
    const std::vector<J> problems{jsonObject(R"({"prompt":"2 + 2","answer":"4","hint":"Sečti."})"),
                                  jsonObject(R"({"prompt":"3 · 3","answer":"9"})"),
                                  jsonObject(R"({"prompt":"Bod","answer":"points:2,3"})")};
    MathAnswers answers;
    answers.text = {{0, "5"}, {1, "9"}};
    answers.points[2] = {{2, 3}};
    MathCheckResult r = checkMathProblems(problems, answers, "Sčítání", mistakes, bump);
    EXPECT_FALSE(r.allRight);
    EXPECT_EQ(r.marks, (std::map<std::size_t, bool>{{0, false}, {1, true}, {2, true}}));
    const auto items = mistakes.items();
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].subjectKey, "function");
    EXPECT_EQ(items[0].topic, "Sčítání");
    EXPECT_EQ(items[0].answer, "4");
    EXPECT_EQ(items[0].correct, -1);
    EXPECT_EQ(ticks, 1);

    answers.text[0] = "4";
    r = checkMathProblems(problems, answers, "Sčítání", mistakes, bump);
    EXPECT_TRUE(r.allRight);
    EXPECT_TRUE(mistakes.items().empty());
    EXPECT_EQ(ticks, 2); // the resolve, and nothing for right answers without a mistake
}

TEST_F(MathCheck, WrongDrawingsFileNothingAndNoProblemsNeverPass) {
    const std::vector<J> problems{jsonObject(R"({"prompt":"Bod","answer":"points:2,3"})")};
    MathAnswers answers;
    const MathCheckResult r = checkMathProblems(problems, answers, "", mistakes, bump);
    EXPECT_EQ(r.marks.at(0), false);
    EXPECT_TRUE(mistakes.items().empty());
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(checkMathProblems({}, answers, "", mistakes, bump).allRight);
}

TEST(QuizSpec, PassesTheQuizArrayThroughAsStored) {
    const J lesson = jsonObject(R"({"quiz":[{"prompt":"a"}, 7, "x"], "quizHeadKey":"k"})");
    const J spec = choiceSpec(lesson, "Title", "net_quiz_intro");
    const nlohmann::json& s = jsonOf(spec);
    EXPECT_EQ(s.size(), 4U);
    EXPECT_EQ(s["type"], "choice");
    EXPECT_EQ(s["title"], "Title");
    EXPECT_EQ(s["sub"], "net_quiz_intro");
    EXPECT_EQ(s["questions"].size(), 3U);
    const J notArray = choiceSpec(jsonObject(R"({"quiz":{"prompt":"a"}})"), "", "");
    EXPECT_EQ(jsonOf(notArray)["questions"], nlohmann::json::array());
}

TEST(QuizSpec, PlotKeepsTheBooksArraysAndSub) {
    const J book = jsonObject(R"({"plot":[["a","b"]],"plotSub":"lit_plot_sub"})");
    const J spec = plotSpec(book, "Děj");
    const nlohmann::json& s = jsonOf(spec);
    EXPECT_EQ(s.size(), 5U);
    EXPECT_EQ(s["type"], "assembly");
    EXPECT_EQ(s["sub"], "lit_plot_sub");
    EXPECT_EQ(s["items"].size(), 1U);
    EXPECT_EQ(s["meanings"], nlohmann::json::array());
}

TEST(QuizLookupTable, YearsAndAreasPickTheirListsAndPrefixes) {
    const Content content(jsonObject(R"({
      "tg": [{"id": 3, "t": "tg1"}], "tg4": [{"id": 3, "t": "tg4"}],
      "bio": [{"id": 2, "t": "bio"}], "chem": [{"id": 2, "t": "chem"}],
      "lit3": [{"id": 1, "t": "lit3"}]
    })"));
    struct Row {
        QuizFamily family;
        std::int64_t year;
        const char* area;
        std::int64_t id;
        const char* lesson;
        const char* prefix;
    };
    const Row rows[] = {
        {QuizFamily::tg, 1, "", 3, "tg1", "tg."},
        {QuizFamily::tg, 4, "", 3, "tg4", "tg4."},
        {QuizFamily::tg, 7, "", 3, "tg1", "tg."},
        {QuizFamily::sci, 1, "bio", 2, "bio", "bio."},
        {QuizFamily::sci, 1, "chem", 2, "chem", "chem."},
        {QuizFamily::sci, 1, "Bio", 2, "chem", "chem."},
        {QuizFamily::lit, 3, "", 1, "lit3", "lit3."},
        {QuizFamily::tg, 2, "", 3, nullptr, "tg2."},
    };
    for (const Row& row : rows) {
        const QuizLookup found = quizLookup(content, row.family, row.year, row.area, row.id);
        SCOPED_TRACE(row.prefix);
        EXPECT_EQ(found.prefix, row.prefix);
        if (row.lesson) {
            ASSERT_TRUE(found.lesson);
            EXPECT_EQ(found.lesson->str("t"), row.lesson);
        } else {
            EXPECT_FALSE(found.lesson);
        }
    }
}

TEST(UnitCheck, WordCountsAndWritingKeys) {
    EXPECT_EQ(essayWordCount(""), 0);
    EXPECT_EQ(essayWordCount("  Hello, world!  "), 2);
    const J writing = jsonObject(R"({"keys":"in my opinion|however","minWords":5})");
    EXPECT_TRUE(writingOk(writing, "However, I like it. In my opinion, it is fine."));
    EXPECT_FALSE(writingOk(writing, "In my opinion, howevertheless it is fine."));
    EXPECT_FALSE(writingOk(jsonObject(R"({"keys":"a|-|b","minWords":1})"), "a - b"));
    std::string nineteen;
    for (int i = 0; i < 19; ++i)
        nineteen += "word ";
    EXPECT_FALSE(writingOk(J(), nineteen));
    EXPECT_TRUE(writingOk(J(), nineteen + "twenty"));
}

TEST(UnitCheck, VerdictsFollowThePartsThatAreWrong) {
    const J lesson = jsonObject(R"({
      "listening": "Anna: Hi.",
      "listenQuiz": [{"prompt":"Who?","options":["Anna","","Tom"],"correct":1}],
      "gaps": [{"prompt":"Hallo","answers":"hello|hi"}],
      "writing": {"minWords": 3},
      "quiz": [{"prompt":"Q","options":["a","b"]}]
    })");
    UnitAnswers a{{}, {1}, {0}, {"Hi"}, "one two three", false};
    EXPECT_EQ(checkUnit(lesson, a), UnitVerdict::listenFirst);
    a.played = true;
    EXPECT_EQ(checkUnit(lesson, a), UnitVerdict::allRight);
    a.essay = "one two";
    EXPECT_EQ(checkUnit(lesson, a), UnitVerdict::writingShort);
    a.quizPicks = {1};
    EXPECT_EQ(checkUnit(lesson, a), UnitVerdict::retry);
    a = {{}, {1}, {-1}, {"Hi"}, "one two three", true};
    EXPECT_EQ(checkUnit(lesson, a), UnitVerdict::retry);
    EXPECT_EQ(checkUnit(J(), {}), UnitVerdict::allRight);
    EXPECT_FALSE(gapAccepted(jsonObject(R"({"prompt":"x"})"), "anything"));
}

class BookQuiz : public MistakesInMemory {};

TEST_F(BookQuiz, OneTapPerQuestionAndTheResultWhateverTheScore) {
    const BookQuestion q = BookQuestion::read(
        jsonObject(R"({"prompt":"Kdo?","options":["A","B"],"correct":1,"expl":"null"})"));
    EXPECT_FALSE(q.expl);
    LitQuizModel m;
    EXPECT_EQ(m.actionKey(2), std::nullopt);
    m.tap(q, 0, "R.U.R.", mistakes, bump);
    m.tap(q, 1, "R.U.R.", mistakes, bump);
    EXPECT_EQ(m.picked, 0);
    EXPECT_EQ(m.score, 0);
    ASSERT_EQ(mistakes.items().size(), 1U);
    EXPECT_EQ(mistakes.items()[0].subjectKey, "cz");
    EXPECT_EQ(mistakes.items()[0].topic, "R.U.R.");
    EXPECT_EQ(m.actionKey(2), "lit_next");
    EXPECT_FALSE(m.advance(2));
    m.tap(q, 1, "R.U.R.", mistakes, bump);
    EXPECT_EQ(m.score, 1);
    EXPECT_EQ(m.actionKey(2), "lit_show_result");
    EXPECT_TRUE(m.advance(2));
    EXPECT_EQ(m.actionKey(2), "lit_again");
    m.advance(2);
    EXPECT_EQ(m.idx, 0U);
    EXPECT_FALSE(m.finished);
}

TEST_F(BookQuiz, ARightAnswerClearsAnEarlierMistake) {
    const BookQuestion q =
        BookQuestion::read(jsonObject(R"({"prompt":"  Kdo? ","options":["A","B"]})"));
    mistakes.record("cz", "R.U.R.", "kdo?", {"A", "B"}, 0, "", "");
    LitQuizModel m;
    m.tap(q, 0, "R.U.R.", mistakes, bump);
    EXPECT_TRUE(mistakes.items().empty());
    EXPECT_EQ(ticks, 1);
}

TEST(BookQuestionText, OutOfRangeCorrectHasNoText) {
    EXPECT_EQ(BookQuestion::read(jsonObject(R"({"options":["A"],"correct":3})")).correctText(), "");
}

TEST(ListenControlRules, SpeedLabelsAndSelection) {
    EXPECT_EQ(speedLabel(0.75F), "0.75×");
    EXPECT_EQ(speedLabel(0.9F), "0.9×");
    EXPECT_EQ(speedLabel(1.0F), "1.0×");
    EXPECT_EQ(speedLabel(1.25F), "1.25×");
    EXPECT_TRUE(speedSelected(0.9F, 0.9F));
    EXPECT_TRUE(speedSelected(0.92F, 0.9F));
    EXPECT_FALSE(speedSelected(0.95F, 0.9F));
}

TEST(ListenControlRules, SliderSeeksToTheStartOfTheWord) {
    const std::u16string text = u"Hello wonderful world";
    EXPECT_EQ(sliderSeekTarget(text, 0.4), 6U); // 8.4 rounds to 8, inside "wonderful"
    EXPECT_EQ(sliderSeekTarget(text, 0), 0U);
    EXPECT_EQ(sliderSeekTarget(text, 1), text.size());
    EXPECT_EQ(sliderSeekTarget(u"\U0001F600\U0001F600 ab", 0.25), 0U);
    EXPECT_EQ(sliderSeekTarget(u"", 0.5), 0U);
}

TEST(ListenControlRules, SliderPositionIsClamped) {
    EXPECT_DOUBLE_EQ(sliderValueAt(-20, 100, 12), 0);
    EXPECT_DOUBLE_EQ(sliderValueAt(500, 100, 12), 1);
    EXPECT_DOUBLE_EQ(sliderValueAt(50, 100, 0), 0.5);
}

TEST(ListenControlRules, MuteRemembersTheLevel) {
    VolumeMute m = muteToggle(0.8F, 1);
    EXPECT_FLOAT_EQ(m.commit, 0);
    EXPECT_FLOAT_EQ(m.saved, 0.8F);
    EXPECT_FLOAT_EQ(muteToggle(0, m.saved).commit, 0.8F);
    m = muteToggle(0.02F, 1);
    EXPECT_FLOAT_EQ(muteToggle(0, m.saved).commit, 1);
    EXPECT_EQ(volumeIcon(0.004), "speaker.slash.fill");
    EXPECT_EQ(volumeLabel(0.004), "0 %");
    EXPECT_EQ(volumeIcon(0.6), "speaker.wave.2.fill");
    EXPECT_EQ(volumeLabel(0.6), "60 %");
    EXPECT_EQ(volumeIcon(0.3), "speaker.wave.1.fill");
}

} // namespace
} // namespace qb
