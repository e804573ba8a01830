/*
 * Runs a small pattern matcher over tables of pattern and text, comparing both whether the whole
 * text matches and what each group captured. Patterns that are malformed or outside the supported
 * syntax must give no match rather than an error. A last test uses very long digit runs to show
 * that matching depth does not follow text length.
 */
#include "core/routes/PatternMatch.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qb {
namespace {

struct MatchCase {
    std::string pattern;
    std::string text;
    // An empty vector is different from nothing: "abc" on "abc" matches with no groups to capture.
    std::optional<std::vector<std::string>> groups; // nothing: no match
};

TEST(PatternMatch, MatchesWholeTextsAndCapturesGroups) {
    const std::vector<MatchCase> cases{
        {"abc", "abc", std::vector<std::string>{}},
        {"abc", "abcd", std::nullopt},
        {"abc", "xabc", std::nullopt},
        {"abc", "", std::nullopt},
        {"", "", std::vector<std::string>{}},
        {"", "a", std::nullopt},
        {"u(\\d+)e(\\d+)", "u12e345", std::vector<std::string>{"12", "345"}},
        {"u(\\d+)e(\\d+)", "u12e", std::nullopt},
        {"u(\\d+)e(\\d+)", "ue3", std::nullopt},
        {"de(\\d)map", "de7map", std::vector<std::string>{"7"}},
        {"de(\\d)map", "de77map", std::nullopt},
        {"net([234])ex(\\d+)", "net4ex0", std::vector<std::string>{"4", "0"}},
        {"net([234])ex(\\d+)", "net1ex0", std::nullopt},
        {"net([234])ex(\\d+)", "net5ex0", std::nullopt},
        {"c_([a-z0-9]+)_y", "c_az09_y", std::vector<std::string>{"az09"}},
        {"c_([a-z0-9]+)_y", "c_aZ_y", std::nullopt},
        {"c_([a-z0-9]+)_y", "c__y", std::nullopt},
        // Only ASCII digits count as digits.
        {"n(\\d+)", "n\xd9\xa4", std::nullopt},
        {"n(\\d+)", "n\xef\xbc\x91", std::nullopt},
        // A run gives characters back when the rest of the pattern needs them.
        {"a(\\d+)1", "a121", std::vector<std::string>{"12"}},
        {
            "([a-z0-9]+)x(\\d+)",
            "ab1x2x3",
            std::vector<std::string>{"ab1x2", "3"},
        },
    };
    for (const auto& [pattern, text, groups] : cases) {
        const auto match = matchPattern(pattern, text);
        // The two must agree before the captures are compared, because *groups below may only be
        // read when it holds a value.
        ASSERT_EQ(match.has_value(), groups.has_value()) << pattern << " on " << text;
        if (!match)
            continue;
        std::vector<std::string> captured;
        // Groups count from 1: "u(\\d+)e(\\d+)" on "u12e345" gives "12" as group 1 and "345" as
        // group 2.
        for (std::size_t i = 1; i <= match->groupCount(); ++i)
            captured.emplace_back(match->group(i));
        EXPECT_EQ(captured, *groups) << pattern << " on " << text;
    }
}

TEST(PatternMatch, MalformedPatternsMatchNothing) {
    // Several texts are what the pattern would match if its characters were taken literally, such
    // as "[" on "[" and "+" on "+". The last pattern is well formed as a regular expression, but
    // five groups are more than the matcher takes.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a(", "a"},  {"a)", "a"}, {"((a))", "a"},
        {"[", "["},   {"[]", "x"}, {"\\w", "w"},
        {"\\", "\\"}, {"+", "+"},  {"(a)(b)(c)(d)(e)", "abcde"},
    };
    for (const auto& [pattern, text] : cases)
        EXPECT_FALSE(matchPattern(pattern, text).has_value()) << pattern;
}

TEST(PatternMatch, LongTextsFailWithoutDeepRecursion) {
    const std::string digits(200000, '7');
    // The final "x" spoils the match only after both runs have been read, so the failing path also
    // covers 200000 digits twice. A matcher that recursed once per character could exhaust the
    // stack here.
    EXPECT_FALSE(matchPattern("u(\\d+)e(\\d+)", "u" + digits + "e" + digits + "x").has_value());
    const auto match = matchPattern("u(\\d+)e(\\d+)", "u" + digits + "e" + digits);
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->group(2).size(), digits.size());
}

} // namespace
} // namespace qb
