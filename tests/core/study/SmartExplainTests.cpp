#include "core/content/JsonFixture.h"
#include "core/study/SmartExplain.h"
#include "support/Utf8Cases.h"

#include <gtest/gtest.h>

using qb::JList;
using qb::SmartExplanation;
namespace SmartExplain = qb::SmartExplain;

namespace {

SmartExplain::Tokens tokens(std::initializer_list<const char*> words) {
    SmartExplain::Tokens out;
    for (const char* w : words)
        out.emplace(w);
    return out;
}

JList list(std::initializer_list<const char*> objects) {
    JList out;
    for (const char* text : objects)
        out.push_back(qb::test::object(text));
    return out;
}

TEST(SmartExplainTokens, WordsAreFoldedAndFiltered) {
    struct Case {
        const char* text;
        SmartExplain::Tokens words;
    };
    const Case cases[] = {
        {"Žlutý kůň, 2x a pes!", tokens({"zluty", "kun", "2x", "pes"})},
        // Decomposed accents fold like composed ones; case folding spells out ß.
        {"C\u030Cesky\u0301 STRAßE", tokens({"cesky", "strasse"})},
        // Stop words, single letters and punctuation never count; repeats collapse.
        {"Je to the router, router... o", tokens({"router"})},
        {"IPv4/IPv6:maska", tokens({"ipv4", "ipv6", "maska"})},
        // Words of other scripts keep their letters, folded.
        {"Ωμέγα и вода", tokens({"ωμεγα", "вода"})},
        {"", tokens({})},
        {"!!! ?", tokens({})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmartExplain::tokenize(c.text), c.words) << c.text;
}

TEST(SmartExplainTokens, OverlapScoresExactAndPrefixMatches) {
    struct Case {
        SmartExplain::Tokens query;
        const char* text;
        int score;
    };
    const Case cases[] = {
        {tokens({"router", "ip"}), "Routers, IP table", 1 + 2},
        {tokens({"maska"}), "maska sítě", 3},    // five letters shared
        {tokens({"síť"}), "", 0},                // empty text
        {tokens({"brana"}), "brány a brana", 3}, // exact beats prefix
        {tokens({"adresa"}), "adresami", 1},     // first five letters begin it
        {tokens({"adresa"}), "adres", 1},        // exactly the five letters
        {tokens({"adres"}), "adresami", 1},
        {tokens({"ωμεγαλη"}), "Ωμεγαλος", 1}, // five letters of two bytes each
        {tokens({"mask"}), "maska", 0},       // four letters: no prefix rule
        {tokens({"ip"}), "the je", 0},
        {tokens({}), "anything at all", 0},
        {tokens({"whichever"}), "which", 0}, // a stop word is no text word
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmartExplain::scoreOverlap(c.query, c.text), c.score) << c.text;
}

TEST(SmartExplainTokens, IllFormedBytesSplitWordsAsTheReplacementCharacter) {
    for (const auto& c : qb::test::utf8Cases()) {
        EXPECT_EQ(SmartExplain::tokenize("alfa" + c.bytes + "beta"),
                  SmartExplain::tokenize("alfa" + c.readsAs + "beta"))
            << c.what;
    }
}

TEST(SmartExplainTokens, StopWordsAreLeftOutInAnyCase) {
    // They are compared with folded words, so capitals and Czech accents find them too.
    struct Case {
        const char* text;
        SmartExplain::Tokens words;
    };
    const Case cases[] = {
        {"KTERÝ když NENÍ", tokens({})},
        {"The WHICH where", tokens({})},
        {"pro při před", tokens({"pred"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmartExplain::tokenize(c.text), c.words) << c.text;
}

TEST(SmartExplain, TheBestSlideGivesTitleTipAndItsTwoBestLines) {
    const JList slides = list({
        R"({"title": "Úvod", "lines": ["Nic společného"]})",
        R"({"title": "Směrování", "tip": "Router čte cílovou adresu.",
            "lines": ["nula", "router přeposílá", "router směruje pakety podle tabulky",
                      "tabulka směrování", "konec"]})",
    });
    const auto e = SmartExplain::explain("Co dělá router s pakety?", "podle tabulky", std::nullopt,
                                         slides, {});
    EXPECT_EQ(e.sourceTitle, "Směrování");
    EXPECT_EQ(e.tip, "Router čte cílovou adresu.");
    EXPECT_EQ(e.points, (std::vector<std::string>{"router směruje pakety podle tabulky",
                                                  "router přeposílá"}));
    EXPECT_EQ(e.explicitExpl, std::nullopt);
}

TEST(SmartExplain, LinesOfEqualScoreKeepTheirOrder) {
    // Scores 0, 2, 5, 2, 0: the third line, then the second.
    const JList slides =
        list({R"({"title": "x", "lines": ["nic", "ip adresa", "maska ip", "ip brána", "nic"]})"});
    const auto e = SmartExplain::explain("maska", "ip", std::nullopt, slides, {});
    EXPECT_EQ(e.points, (std::vector<std::string>{"maska ip", "ip adresa"}));
}

TEST(SmartExplain, TiesKeepTheEarliestEntryAndNotesReplaceOnlyWhenBetter) {
    const JList slides = list({
        R"({"title": "První", "tip": "tip", "lines": ["maska"]})",
        R"({"title": "Druhý", "lines": ["maska"]})",
    });
    const JList equalNote = list({R"({"title": "Poznámka", "lines": ["maska"]})"});
    const JList betterNote = list({R"({"title": "Lepší", "lines": ["maska sítě"]})"});

    auto e = SmartExplain::explain("maska", "", std::nullopt, slides, equalNote);
    EXPECT_EQ(e.sourceTitle, "První");
    EXPECT_EQ(e.tip, "tip");

    e = SmartExplain::explain("maska sítě", "", std::nullopt, slides, betterNote);
    EXPECT_EQ(e.sourceTitle, "Lepší");
    EXPECT_EQ(e.tip, std::nullopt);
    EXPECT_EQ(e.points, (std::vector<std::string>{"maska sítě"}));
}

TEST(SmartExplain, FallbacksWithoutAMatch) {
    const JList slides = list({
        R"({"title": "", "tip": "null", "lines": ["jedna", "", "dva", "tři"]})",
        R"({"title": "Další", "lines": ["čtyři"]})",
    });
    // No word in common: the first slide stands in, with its first two lines.
    auto e = SmartExplain::explain("otázka", "odpověď", "  Protože.\n", slides, {});
    EXPECT_EQ(e.explicitExpl, "Protože.");
    EXPECT_EQ(e.sourceTitle, std::nullopt);
    EXPECT_EQ(e.tip, std::nullopt);
    EXPECT_EQ(e.points, (std::vector<std::string>{"jedna", "dva"}));

    // No slides: a note that matches without lines gives its title alone.
    const JList bareNote = list({R"({"title": "Otázka bez řádků"})"});
    e = SmartExplain::explain("otázka", "", std::nullopt, {}, bareNote);
    EXPECT_EQ(e.sourceTitle, "Otázka bez řádků");
    EXPECT_TRUE(e.points.empty());
    EXPECT_TRUE(e.isEmpty());

    e = SmartExplain::explain("otázka", "", " \n ", {}, {});
    EXPECT_TRUE(e.isEmpty());
    EXPECT_EQ(e, SmartExplanation{});
}

// Wrong answers on commas in Czech sentences, explained from the Czech slides and book notes,
// none of which is about commas: a single shared beginning of five letters ("mysli" of Myslím
// and myslivec) is a match and picks that note; with no word in common the first slide stands
// in. Both are what the scoring asks for, however unrelated the text.
TEST(SmartExplain, CommaQuestionsTakeWhatTheScoringFindsInUnrelatedMaterial) {
    const JList slides = list({
        R"({"title": "Tři literární druhy", "lines": ["Lyrika vyjadřuje pocity.",
            "Epika vypráví příběh.", "Drama je určeno k předvádění."]})",
    });
    const JList notes = list({
        R"({"title": "Autor a doba", "lines": ["Napsáno v 19. století."]})",
        R"({"title": "Prostředí a postavy", "lines": ["Děj se odehrává na Starém bělidle.",
            "Vedlejší postavy: mlynář, myslivec."]})",
    });
    struct Case {
        const char* prompt;
        const char* correct;
        std::optional<std::string> source;
        std::vector<std::string> points;
    };
    const Case cases[] = {
        {"Ve které větě je čárka správně?",
         "Myslím, že přijde.",
         "Prostředí a postavy",
         {"Vedlejší postavy: mlynář, myslivec.", "Děj se odehrává na Starém bělidle."}},
        {"Který zápis oslovení je správný?",
         "Petře, pojď sem.",
         "Tři literární druhy",
         {"Lyrika vyjadřuje pocity.", "Epika vypráví příběh."}},
    };
    for (const Case& c : cases) {
        const auto e =
            SmartExplain::explain(c.prompt, c.correct, "Oddělujeme čárkou.", slides, notes);
        EXPECT_EQ(e.sourceTitle, c.source) << c.prompt;
        EXPECT_EQ(e.points, c.points) << c.prompt;
        EXPECT_EQ(e.explicitExpl, "Oddělujeme čárkou.") << c.prompt;
    }
}

TEST(SmartExplain, ExplanationsWithOnlyATitleAreEmpty) {
    struct Case {
        std::optional<std::string> explicitExpl, sourceTitle, tip;
        std::vector<std::string> points;
        bool empty;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, {}, true},
        {std::nullopt, "Titulek", std::nullopt, {}, true},
        {"", std::nullopt, "", {}, true},
        {"x", std::nullopt, std::nullopt, {}, false},
        {std::nullopt, std::nullopt, "t", {}, false},
        {std::nullopt, std::nullopt, std::nullopt, {"p"}, false},
    };
    for (const Case& c : cases) {
        SmartExplanation e;
        e.explicitExpl = c.explicitExpl;
        e.sourceTitle = c.sourceTitle;
        e.tip = c.tip;
        e.points = c.points;
        EXPECT_EQ(e.isEmpty(), c.empty);
    }
}

} // namespace
