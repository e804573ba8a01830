#include "support/Utf8Cases.h"
#include "video/stage/CodeLineTokens.h"

#include <cmath>
#include <gtest/gtest.h>

namespace qb {
namespace {

using K = CodeTokenKind;

struct TokenCase {
    const char* line;
    std::vector<CodeRun> runs;
};

class CodeLineRuns : public ::testing::TestWithParam<TokenCase> {};

TEST_P(CodeLineRuns, ColourRunsThatRebuildTheLine) {
    const auto& c = GetParam();
    const auto runs = codeLineRuns(c.line);
    EXPECT_EQ(runs, c.runs);
    std::string joined;
    for (const auto& run : runs)
        joined += run.text;
    EXPECT_EQ(joined, c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodeLineRuns,
    ::testing::Values(
        // An indented comment keeps its indentation in the one comment run.
        TokenCase{"    // note", {{"    // note", K::comment}}},
        // A trailing comment is not one: slashes are single characters, its words are words.
        TokenCase{"int a = 5; // c",
                  {{"int", K::keyword},
                   {" ", K::other},
                   {"a", K::word},
                   {" ", K::other},
                   {"=", K::other},
                   {" ", K::other},
                   {"5", K::number},
                   {";", K::other},
                   {" ", K::other},
                   {"/", K::other},
                   {"/", K::other},
                   {" ", K::other},
                   {"c", K::word}}},
        TokenCase{"String string",
                  {{"String", K::typeName}, {" ", K::other}, {"string", K::keyword}}},
        TokenCase{"Console.WriteLine",
                  {{"Console", K::typeName}, {".", K::other}, {"WriteLine", K::typeName}}},
        TokenCase{"3.14 1.2.3", {{"3.14", K::number}, {" ", K::other}, {"1.2.3", K::number}}},
        // A digit then a letter: a one-digit number and a word; a letter then a digit: one word.
        TokenCase{"2x x2", {{"2", K::number}, {"x", K::word}, {" ", K::other}, {"x2", K::word}}},
        TokenCase{"s = \"open",
                  {{"s", K::word},
                   {" ", K::other},
                   {"=", K::other},
                   {" ", K::other},
                   {"\"open", K::string}}},
        // No escapes: the backslash does not hide the quote.
        TokenCase{R"("a\"b)", {{R"("a\")", K::string}, {"b", K::word}}},
        TokenCase{"čas_1 Ďas", {{"čas_1", K::word}, {" ", K::other}, {"Ďas", K::typeName}}},
        TokenCase{"", {}}));

TEST(CodeLineRunsBytes, MalformedTextStillRebuildsTheLine) {
    const std::string line = "a\xC3 \xF0\x9F\x98\x80 \xFF";
    std::string joined;
    for (const auto& run : codeLineRuns(line))
        joined += run.text;
    EXPECT_EQ(joined, line);
}

TEST(CodeLineRunsBytes, IllFormedBytesColourAsTheReplacementCharacter) {
    for (const auto& c : test::utf8Cases()) {
        const std::string line = "x" + c.bytes + "y";
        const auto runs = codeLineRuns(line);
        const auto replaced = codeLineRuns("x" + c.readsAs + "y");
        ASSERT_EQ(runs.size(), replaced.size()) << c.what;
        std::string joined;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].kind, replaced[i].kind) << c.what << ", run " << i;
            joined += runs[i].text;
        }
        EXPECT_EQ(joined, line) << c.what;
    }
}

TEST(SnippetLines, KeepEmptyLines) {
    EXPECT_EQ(snippetLines("a\n\nb\n"), (std::vector<std::string_view>{"a", "", "b", ""}));
    EXPECT_EQ(snippetLines(""), (std::vector<std::string_view>{""}));
}

TEST(ActiveCodeLine, FollowsTheSceneAndStopsAtTheLast) {
    struct Case {
        std::size_t lines;
        double progress;
        std::int64_t active;
    };
    for (const Case c :
         {Case{14, 0.5, 7}, Case{14, 0.95, 13}, Case{14, 1.0, 13}, Case{14, 7.0, 13},
          Case{14, 0.0, 0}, Case{14, -0.2, -1}, Case{0, 0.5, -1}, Case{3, std::nan(""), -1}})
        EXPECT_EQ(activeCodeLine(c.lines, c.progress), c.active)
            << c.lines << " lines at " << c.progress;
}

} // namespace
} // namespace qb
