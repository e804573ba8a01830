#include "core/answers/MParse.h"
#include "core/answers/MathAnswer.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace qb {
namespace {

struct AnswerCase {
    std::optional<std::string> expected;
    std::optional<std::string> input;
    bool ok;
};

void expectAll(const std::vector<AnswerCase>& cases) {
    for (const AnswerCase& c : cases) {
        EXPECT_EQ(mathAnswerOk(c.expected, c.input), c.ok)
            << (c.expected ? *c.expected : "(missing)") << " / "
            << (c.input ? *c.input : "(missing)");
    }
}

TEST(MathAnswerOk, OneValueIsComparedExactlyOrWithinTolerance) {
    expectAll({
        {"2/3", "4/6", true},
        {"2/3", "0,667", true},
        {"2/3", "0.6667", true},
        {"2/3", "0,67", false},
        {"√2", "1,414", true},
        {"√2", "1,41", false},
        {"√2", "√8/2", true},
        {"2π", "2·π", true},
        {"2π", "π·2", true},
        {"2π", "2pi", true},
        {"2π", "6,28", false},
        {"2π", "6.2831853", false},
        {"num:5", "5 cm", true},
        {"num:5", "5,0", true},
        {"Num:5", "5", false},
        {"Num:5", "Num:5", false},
        {"  num:12,5 cm ", "(12.5)", true},
        {"1/(1+√2)", "√2 - 1", true},
        {"5", "", false},
        {"5", "five", false},
        {"x", "x", false},
        {"", "", false},
    });
}

TEST(MathAnswerOk, ToleranceBoundaryIsInclusive) {
    // Exactly the tolerance passes, in either direction, whatever doubles would round to.
    expectAll({
        {"1", "1.0005", true},
        {"1", "0.9995", true},
        {"1", "1.00051", false},
        {"1", "0.99949", false},
        {"√2", "√2 + 0,001", true},
        {"√2", "√2 - 0,001", true},
        {"√2", "√2 + 0,0011", false},
        // A root on one side only widens the tolerance to 0.001.
        {"√2", "1,4152", true},
        {"√2", "1,4153", false},
    });
}

TEST(MathAnswerOk, SetsMatchInAnyOrderAndPairsInOrder) {
    expectAll({
        {"set:2; 3", "3; 2", true},
        {"set:2; 3", "3, 2", true},
        {"set:2; 3", "2; 2", false},
        {"set:2; 3", "2; 3; 4", false},
        {"set:2; 3", "2", false},
        {"set:1; 1", "1; 1", true},
        {"set:1; 1", "1; 2", false},
        {"set:2; 3", "{2; 3}", false},
        {"set:1/2; √2", "1,414; 0,5", true},
        {"set:1,5; 2", "2; 1,5", true},
        {"set:1,5, 2", "2; 3/2", true},
        {"set:2; 3", "2;;3", false},
        {"set:2; 3", "", false},
        {"pair:1; 2", "1; 2", true},
        {"pair:1; 2", "2; 1", false},
        {"pair:1; 2", "1, 2", true},
        {"pair:1; 2", "1,2", false},
        {"pair:-1; 2,5; 3", "−1; 5/2; 3", true},
        {"pair:x; 2", "1; 2", false},
    });
}

TEST(MathAnswerOk, SetMatchingIsGreedyAndPrefersExactValues) {
    // The expected 0.5 takes the exact 1/2 rather than the first close item, leaving
    // 0.5004 for the expected 0.5008.
    expectAll({
        {"set:0,5; 0,5008", "0,5004; 1/2", true},
        // An earlier expected item keeps its choice even when that starves a later one.
        {"set:0,5; 0,5008", "0,5004; 0,4998", false},
        {"set:0,5008; 0,5", "0,5004; 0,4998", true},
    });
}

TEST(MathAnswerOk, WordsAreComparedWithoutDiacriticsOrPunctuation) {
    expectAll({
        {"word:rovnoramenný|rovnostranný", "Rovnoramenny", true},
        {"word:rovnoramenný|rovnostranný", "rovno-ramenný", true},
        {"word:rovnoramenný|rovnostranný", "ROVNOSTRANNÝ", true},
        {"word:rovnoramenný|rovnostranný", "rovnoramenny trojuhelnik", false},
        {"word:rovnoramenný|rovnostranný", "pravoúhlý", false},
        {"word:kružnice", "kruz\u030Cnice", true},
        {"word:ano||", "Ano!", true},
        {"  word:ano", "ano", true},
        {"Word:ano", "ano", false},
    });
}

TEST(MathAnswerOk, MissingTextsAreWrong) {
    expectAll({
        {std::nullopt, "5", false},
        {"5", std::nullopt, false},
        {std::nullopt, std::nullopt, false},
        {"word:", std::nullopt, false},
    });
}

TEST(MClose, ComparesValidTermsOnly) {
    const MTerm two = *mParseTerm("2");
    EXPECT_TRUE(mClose(two, two));
    EXPECT_FALSE(mClose(MTerm::failed(), MTerm::failed()));
    EXPECT_FALSE(mClose(two, MTerm::failed()));
    EXPECT_TRUE(mClose(*mParseTerm("π"), *mParseTerm("2π/2")));
    EXPECT_FALSE(mClose(*mParseTerm("π"), *mParseTerm("3,14159265")));
    EXPECT_FALSE(mClose(*mParseTerm("π + 1"), *mParseTerm("π + 1,0001")));
}

TEST(MFold, KeepsPlainLettersAndNumbers) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Žluťoučký kůň", "zlutouckykun"},
        {"áàäâ čć ď éěëê íï ň óöô ř šś ť úůü ý žź", "aaaaccdeeeeiinooorsstuuuyzz"},
        {"rovno-ramenný", "rovnoramenny"},
        {"Straße", "straße"},
        {"ñ 2½", "ñ2½"},
        {"A\u0301", "a"},
        {"?!", ""},
    };
    for (const auto& [text, folded] : cases) {
        EXPECT_EQ(mFold(text), folded) << text;
    }
}

struct SplitCase {
    std::string text;
    std::optional<std::vector<std::string>> items;
};

TEST(MSplit, CutsOnSemicolonsOrCommaBlank) {
    using Items = std::vector<std::string>;
    const std::vector<SplitCase> cases{
        {"1;2;", Items{"1", "2"}},
        {"1;;2", std::nullopt},
        {"1; 2, 3", Items{"1", "2, 3"}},
        {"1, 2", Items{"1", "2"}},
        {"1,2", Items{"1,2"}},
        {"1,5; 2", Items{"1,5", "2"}},
        {"1,5, 2", Items{"1,5", "2"}},
        {"  a ;\tb  ", Items{"a", "b"}},
        {";1", std::nullopt},
        {"1; ;2", std::nullopt},
        {"", std::nullopt},
        {" \t ", std::nullopt},
        {";", std::nullopt},
        {"7", Items{"7"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(mSplit(c.text), c.items) << c.text;
    }
}

TEST(MathAnswer, CanonicallyEquivalentSeparatorsSplitLists) {
    // U+037E is canonically a semicolon, so a list typed with it splits like one.
    EXPECT_EQ(mSplit("1\u037E 2"), (std::vector<std::string>{"1", "2"}));
}

} // namespace
} // namespace qb
