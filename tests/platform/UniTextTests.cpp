#include "platform/UniText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qb {
namespace {

TEST(UniText, CountsExtendedGraphemeClusters) {
    const std::vector<std::pair<std::string, size_t>> cases{
        {"", 0},
        {"abc", 3},
        {"a\r\nb", 3},
        {"e\u0301", 1},
        {"kůň", 3},
        {"ku\u030An\u030C", 3},
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", 1},
        {"\U0001F1E8\U0001F1FF\U0001F1E9\U0001F1EA", 2},
        {"\u0915\u094D\u0937", 1},
        {"\xFF\xFE", 2},
    };
    for (const auto& [text, count] : cases) {
        EXPECT_EQ(UniText::fromUtf8(text).size(), count) << text;
    }
}

TEST(UniText, ComparesCharactersByCanonicalEquivalence) {
    const UniText text = UniText::fromUtf8("e\u0301x\u037E\u212B");
    EXPECT_TRUE(text.charIs(0, U"é"));
    EXPECT_FALSE(text.charIs(0, U"e"));
    EXPECT_TRUE(text.charIs(2, U";")); // the Greek question mark is a semicolon
    EXPECT_TRUE(text.charIs(3, U"Å")); // the Ångström sign is Å
    EXPECT_TRUE(UniText::fromUtf8("o\u0323\u031B") == UniText::fromUtf8("o\u031B\u0323"));
    EXPECT_FALSE(UniText::fromUtf8("o\u0323") == UniText::fromUtf8("o"));
}

TEST(UniText, StartsEndsAndSplitsOnWholeCharacters) {
    const UniText text = UniText::fromUtf8("num:\u0301x|a||b|");
    EXPECT_FALSE(text.startsWith(UniText(U"num:"))); // ":" carries a mark
    EXPECT_TRUE(text.startsWith(UniText(U"num")));
    EXPECT_TRUE(text.endsWith(UniText(U"b|")));
    const std::vector<UniText> dropped = text.split(U"|", true);
    ASSERT_EQ(dropped.size(), 3u);
    EXPECT_EQ(dropped[1].utf8(), "a");
    EXPECT_EQ(text.split(U"|", false).size(), 5u);
    EXPECT_EQ(UniText::fromUtf8("a|\u0301b").split(U"|", true).size(), 1u);
}

TEST(UniText, TrimsTheBlankSetOnly) {
    EXPECT_EQ(UniText::fromUtf8("\t\u00A0\u2003 x y \t").trimmedBlanks().utf8(), "x y");
    // Newlines are not blanks.
    EXPECT_EQ(UniText::fromUtf8("\nx\n").trimmedBlanks().utf8(), "\nx\n");
    EXPECT_TRUE(UniText::fromUtf8(" \t ").trimmedBlanks().empty());
}

} // namespace
} // namespace qb

TEST(UniText, UpperCasesAndFoldsWithoutALocale) {
    struct Case {
        std::u32string text, upper, folded;
    };
    const Case cases[] = {
        {U"", U"", U""},
        {U"hallo", U"HALLO", U"hallo"},
        {U"tschüß", U"TSCHÜSS", U"tschüss"},
        {U"ẞ", U"ẞ", U"ss"},
        {U"žluťoučký", U"ŽLUŤOUČKÝ", U"žluťoučký"},
        {U"i", U"I", U"i"}, // no Turkish dotted capital
        {U"u\u0308", U"U\u0308", U"u\u0308"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qb::uni::toUpper(c.text), c.upper) << qb::uni::encodeUtf8(c.text);
        EXPECT_EQ(qb::uni::foldCase(c.text), c.folded) << qb::uni::encodeUtf8(c.text);
    }
}
