/*
 * Runs a table of chosen subjects and mistake counts through effectiveMistakeFilter, which returns
 * the choice or no filter.
 */
#include "review/MistakeFilter.h"

#include <gtest/gtest.h>

namespace {

using Counts = std::map<std::string, std::int64_t>;

// The choice survives in one case: its own count is above zero and another subject has mistakes
// too. With {"function": 3} alone there are no chips, so a kept filter could not be taken back.
TEST(MistakeFilter, KeepsTheChosenSubjectOnlyWhileItsChipIsOfferedAndItHasMistakes) {
    struct Case {
        const char* what;
        std::optional<std::string> chosen;
        Counts counts;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"no choice", std::nullopt, {{"wifi", 2}, {"function", 1}}, std::nullopt},
        {"a subject with mistakes", "wifi", {{"wifi", 2}, {"function", 1}}, "wifi"},
        {"a subject all fixed, two others left",
         "wifi",
         {{"cz", 1}, {"function", 1}},
         std::nullopt},
        {"one subject left: no chips", "function", {{"function", 3}}, std::nullopt},
        {"a subject all fixed, one other left", "wifi", {{"function", 1}}, std::nullopt},
        {"nothing left", "wifi", {}, std::nullopt},
        {"a count of zero", "wifi", {{"wifi", 0}, {"function", 1}}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qb::effectiveMistakeFilter(c.chosen, c.counts), c.expected) << c.what;
}

} // namespace
