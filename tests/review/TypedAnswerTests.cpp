/*
 * Checks how a typed answer is judged against the expected one and how the expected one is shown
 * to the learner. The last test joins the two over the real content: what is shown as right must
 * also be accepted when typed.
 */
#include "core/content/Content.h"
#include "core/study/StudyBank.h"
#include "review/TypedAnswer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(TypedAnswer, MathsAnswersAreJudgedByTheMathsChecker) {
    struct Case {
        const char* expected;
        std::string typed;
        bool right;
    };
    // Order matters in a pair but not in a set. A decimal comma and a rounded value pass for 2/3,
    // and words match without regard to case or accents.
    const Case cases[] = {
        {"num:36", "36", true},
        {"pair:4; 3", "4; 3", true},
        {"pair:4; 3", "3; 4", false},
        {"set:7; -3", "-3; 7", true},
        {"5√2", "52", false}, // fifty-two, though the digits are the same
        {"5√2", "5√2", true},
        {"2/3", "0,667", true},
        {"word:celá čísla|celé číslo|Z", "Cela cisla", true},
        {"word:celá čísla|celé číslo|Z", "Z", true},
        // Not a maths answer at all: compared as a plain answer with alternatives.
        {"Ich bin|Ich bin's", "ich bin", true},
        {"Ich bin|Ich bin's", "ichbin", false},
        // Nothing expected: nothing is right.
        {"", "", false},
        {"  ", "anything", false},
        {"num:36", std::string(100000, '3'), false},
    };
    // The typed text is cut in the message because one case is 100000 characters long.
    for (const Case& c : cases)
        EXPECT_EQ(qb::typedAnswerRight(c.expected, c.typed), c.right)
            << c.expected << " <- " << c.typed.substr(0, 20);
}

TEST(TypedAnswer, TheRightAnswerIsShownWithoutItsKind) {
    struct Case {
        const char* expected;
        const char* shown;
    };
    // Outer blanks and the kind go, and of several alternatives the first is shown.
    const Case cases[] = {
        {"num:36", "36"},
        {"pair:4; 3", "4; 3"},
        {"  set:7; -3 ", "7; -3"},
        {"word:celá čísla|celé číslo|Z", "celá čísla"},
        {"kw:osmoza|osmóza", "osmoza"},
        {"5√2", "5√2"},
        {"Ich bin|Ich bin's", "Ich bin"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qb::expectedAnswerShown(c.expected), c.shown) << c.expected;
}

TEST(TypedAnswer, EveryTypedQuestionOfTheShippedContentCanBeAnswered) {
    const auto content = qb::Content::load(QB_TEST_SOURCE_DIR "/resources/content.json");
    const auto bank = qb::StudyBank::questionsForSubjects(*content, qb::UiLang::cs, {});
    std::size_t typed = 0;
    for (const auto& q : bank) {
        // Choice questions are answered by an index and have no text to judge.
        if (q.isChoice())
            continue;
        ++typed;
        // No drawing problem reaches the bank, and the right answer as shown is accepted.
        for (const char* drawing : {"draw:", "square:", "mid:", "right:", "para:", "points:"})
            EXPECT_FALSE(q.answer.starts_with(drawing)) << q.id;
        EXPECT_TRUE(qb::typedAnswerRight(q.answer, qb::expectedAnswerShown(q.answer)))
            << q.id << " expects " << q.answer;
    }
    // Without a typed question the loop would check nothing and still pass.
    EXPECT_GT(typed, 0u);
}

} // namespace
