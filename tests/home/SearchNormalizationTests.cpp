#include "core/answers/AnswerMatching.h"
#include "home/SearchNormalization.h"
#include "platform/UniText.h"
#include "support/Utf8Cases.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace qb {
namespace {

std::string utf8(char32_t c) {
    return uni::encodeUtf8(std::u32string(1, c));
}

// The search's folding must give exactly what normalizeAnswer gives, on the texts the content
// holds and on every text that leaves the fast path.
TEST(SearchNormalization, EqualsTheAnswerNormalisationOnSamples) {
    const std::vector<std::string> samples = {
        "",
        "   ",
        "?!.,;:-",
        "Ročník 1 — Sítě",
        "ročník   sítě  ",
        "  PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY",
        "Ťava Ňadra Ěř Ůl",
        "Straße, Grüße, ÄÖÜ äöü",
        "Übung 3: Präteritum",
        "The Quick Brown Fox (2nd edition)",
        "C# & C++: pointers",
        "a\tb\nc\r\nd\x0b"
        "e\x0c"
        "f",
        "no\u00a0break\u2007figure\u3000ideographic",
        "line\u2028separator\u0085next",
        "e\u0301 combining acute, A\u0308 combining umlaut",
        "o\u0308\u0301 two marks",
        "\u0130stanbul, \u0131",
        "ẞ capital sharp s",
        "ΟΔΟΣ Σίσυφος",
        "Ǆ ǅ ǆ digraphs",
        "ŉ Ÿ ÿ ı ſ",
        "½ ¼ ² ³ µ º ª",
        "€ “quotes” ‘single’ – dash — „české“ … → √2 ≈ 1,41 ≠ H₂O x⁶ Ω",
        "zero\u200bwidth, joiner a\u200d\u0308, non-joiner \u00e4\u200c",
        "\u20d7 combining arrow over x\u20d7",
        "😀 emoji 🇨🇿",
        "Ꞵ x",
        "\xff\xfe not UTF-8",
        "\xc3",
        "truncated \xc5",
        "\xc0\xae overlong",
        "\xc3\x28 bad continuation",
        std::string("nul\0inside", 10),
        "<b>Matematika</b> &amp; fyzika",
        "Lekce 12 · Vokabeltraining",
    };
    for (const std::string& sample : samples)
        EXPECT_EQ(normalizeForSearch(sample), normalizeAnswer(sample)) << sample;
}

TEST(SearchNormalization, IllFormedBytesFoldAsTheReplacementCharacter) {
    for (const auto& c : test::utf8Cases()) {
        EXPECT_EQ(normalizeForSearch("Sítě " + c.bytes + "x"),
                  normalizeForSearch("Sítě " + c.readsAs + "x"))
            << c.what;
    }
}

// Every character of the fast path alone and beside characters whose own folding differs: a
// blank, a letter, a digit, punctuation, CR, LF, a tab, a no-break space, an umlaut, a sharp s,
// a Czech letter, a dotted capital I, a dash, a subscript, the ohm sign, a combining mark and a
// zero-width joiner (the last two leave the fast path).
TEST(SearchNormalization, EqualsTheAnswerNormalisationForEveryTabledCharacterInContext) {
    const std::vector<std::string> neighbours = {
        " ", "a", "Z",      "7", ".", "\r",     "\n",     "\t",     "\u00a0", "Ä",
        "ß", "ř", "\u0130", "–", "₂", "\u2126", "\u0308", "\u200d", ""};
    std::vector<char32_t> tabled;
    for (char32_t c = 0; c < 0x180; ++c)
        tabled.push_back(c);
    for (char32_t c = 0x2000; c < 0x2300; ++c)
        tabled.push_back(c);
    std::vector<std::pair<std::string, std::string>> contexts = {
        {" ", " "}, {"a", "b"}, {"\r", "\n"}, {"ř", "\u0308"}, {"\u00a0", "."}};
    for (const std::string& neighbour : neighbours) {
        contexts.emplace_back(neighbour, "");
        contexts.emplace_back("", neighbour);
    }
    for (const char32_t c : tabled) {
        for (const auto& [left, right] : contexts) {
            const std::string text = left + utf8(c) + right;
            ASSERT_EQ(normalizeForSearch(text), normalizeAnswer(text))
                << "U+" << std::hex << static_cast<std::uint32_t>(c) << " in \"" << text << "\"";
        }
    }
}

TEST(SearchNormalization, LongPastedTextsFoldAlike) {
    std::string pasted;
    for (int i = 0; i < 2000; ++i)
        pasted += (i % 3 == 0 ? "Ročník  " : i % 3 == 1 ? "ÜBUNG, " : "sítě\t");
    EXPECT_EQ(normalizeForSearch(pasted), normalizeAnswer(pasted));
    const std::string withMark = pasted + "e\u0301";
    EXPECT_EQ(normalizeForSearch(withMark), normalizeAnswer(withMark));
}

} // namespace
} // namespace qb
