#include "core/answers/AnswerMatching.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace qb {
namespace {

struct NormalizeCase {
    std::optional<std::string> text;
    std::string expected;
};

TEST(NormalizeAnswer, FoldsCaseDiacriticsPunctuationAndWhitespace) {
    const std::vector<NormalizeCase> cases{
        {std::nullopt, ""},
        {"Straße", "strasse"},
        {"MÜLLER", "mueller"},
        {"žluťoučký kůň", "zlutoucky kun"},
        {"Hello,   World!", "hello world"},
        {"a,b", "ab"},
        {"a , b", "a b"},
        {" \t\n leading and trailing \r\n\t ", "leading and trailing"},
        {"12.5", "125"},
        {"   ", ""},
        {"?!", ""},
        // Decomposed umlauts are spelt out like precomposed ones; capital sharp s too.
        {"Ma\u0308dchen", "maedchen"},
        {"GRO\u1E9E", "gross"},
        {"Ärger Übel", "aerger uebel"},
        // Other scripts keep their letters; marks outside the dropped blocks stay.
        {"Σοφία", "σοφια"},
        {"क्षत्रिय", "क\u094D\u0937त\u094Dर\u093Fय"},
        // Line and paragraph separators are whitespace; a lone tab between words is not
        // in the whitespace-and-newline set and is dropped like punctuation.
        {"a\u2028b\u2029c", "a b c"},
        {"a\tb", "ab"},
        {"a \tb", "a b"},
        {"a\u00A0b", "a b"},
    };
    for (const NormalizeCase& c : cases) {
        EXPECT_EQ(normalizeAnswer(c.text), c.expected) << (c.text ? *c.text : "(missing)");
    }
}

TEST(NormalizeAnswer, SurvivesIllFormedUtf8) {
    EXPECT_EQ(normalizeAnswer(std::string("ab\xC3\x28 cd\xFF", 9)), "ab cd");
}

struct AcceptCase {
    std::string input;
    std::optional<std::string> expected;
    bool accepts;
};

TEST(AnswerAccepts, MatchesAnyNormalisedAlternative) {
    const std::vector<AcceptCase> cases{
        {"ich bin", "Ich bin|Ich bin's", true},
        {"ich bins", "Ich bin|Ich bin's", true},
        {"ichbin", "Ich bin", false},
        {"osmoza", "  kw:osmoza | Osmóza", true},
        {"a", "||", false},
        {"", "||", false},
        {"", "", false},
        {"", std::nullopt, false},
        {"x", std::nullopt, false},
        {"", "-", true},
        {"b", "a||b|", true},
        {"c", "a|b", false},
        // The caller's text is compared by canonical equivalence.
        {"\u00E9t\u00E9", "été", false},
        {"cafe", "Café", true},
    };
    for (const AcceptCase& c : cases) {
        EXPECT_EQ(answerAccepts(c.input, c.expected), c.accepts)
            << c.input << " / " << (c.expected ? *c.expected : "(missing)");
    }
}

TEST(AnswerAccepts, ComparesNormalisedTextsByCanonicalEquivalence) {
    // A Devanagari alternative keeps its marks; the learner's text may be composed
    // differently and still be the same text.
    const std::string composed = "\u0929"; // NNNA, canonically NA + NUKTA
    const std::string decomposed = "\u0928\u093C";
    EXPECT_TRUE(answerAccepts(decomposed, composed));
    EXPECT_TRUE(answerAccepts(composed, composed));
}

TEST(AnswerIncomplete, IsTrueOnlyForLeadingWholeWords) {
    const std::vector<AcceptCase> cases{
        {"der", "der Hund", true},
        {"de", "der Hund", false},
        {"der hund", "der Hund", false},
        {"", "der Hund", false},
        {"der", std::nullopt, false},
        {"der", "", false},
        {"der", "die Katze|der Hund", true},
        {"der hund", "Der Hund bellt", true},
        // The longer alternative must hold more than the blank after the input.
        {"der", "der", false},
        {"der", "der-", false},
    };
    for (const AcceptCase& c : cases) {
        EXPECT_EQ(answerIncomplete(c.input, c.expected), c.accepts)
            << c.input << " / " << (c.expected ? *c.expected : "(missing)");
    }
}

TEST(DisplayExpectedAnswer, ShowsFirstAlternativeWithoutMarker) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"num:42|42.0", "42"},
        {"  kw:osmoza | osmóza", "osmoza"},
        {"num: 5", " 5"},
        {"Num:5", "Num:5"},
        {"||", ""},
        {"", ""},
        {"|  Haus |Häuser", "Haus"},
        {"kw:", ""},
        {"osmóza", "osmóza"},
    };
    for (const auto& [expected, shown] : cases) {
        EXPECT_EQ(displayExpectedAnswer(expected), shown) << expected;
    }
}

struct NetCase {
    std::optional<std::string> a;
    std::optional<std::string> b;
    bool equal;
};

TEST(NetTxtEq, IgnoresWhitespaceAndCaseOnly) {
    const std::vector<NetCase> cases{
        {std::nullopt, std::nullopt, true},
        {std::nullopt, "", false},
        {"", std::nullopt, false},
        {"192.168.1.0 /24", "192.168.1.0/24", true},
        {"255.255.255.0", "255.255.255.0.", false},
        {" Fe80::1 ", "fe80::1", true},
        {"a\tb\nc", "ABC", true},
        {"a\u00A0b", "ab", true},
        {"é", "e\u0301", true},
        {"é", "e", false},
    };
    for (const NetCase& c : cases) {
        EXPECT_EQ(netTxtEq(c.a, c.b), c.equal)
            << (c.a ? *c.a : "(missing)") << " / " << (c.b ? *c.b : "(missing)");
    }
}

} // namespace
} // namespace qb
