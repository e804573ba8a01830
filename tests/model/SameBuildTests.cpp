#include "model/SameBuild.h"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace {

struct BuildPair {
    std::optional<std::string_view> a;
    std::optional<std::string_view> b;
    bool same;
};

TEST(SameBuild, ComparesIdsIgnoringCaseAndAcceptsPrefixesOfSevenOrMore) {
    const BuildPair cases[] = {
        {"ABCDEF1234", "abcdef1234", true}, // letter case
        {"abcdef1234", "abcdef1", true},    // 7-character prefix of a 10-character id
        {"abcdef1", "ABCDEF1234", true},    // either side, any case
        {"abcdef", "abcdef12", false},      // 6 characters are not enough
        {"abcdef1234", "abcdef2", false},   // 7 characters that differ
        {"dev", "dev", true},               // two development builds
        {"dev", "DEV", true},
        {"", "", false},                  // empty ids name no build
        {std::nullopt, "abcdef1", false}, // an absent id neither
        {"abcdef1", std::nullopt, false},
        {std::nullopt, std::nullopt, false},
        {"abcdef1", "", false},
        {"ÉÉÉÉÉÉ1", "éééééé1", true},  // any letter case, not only ASCII
        {"éééééé1x", "ÉÉÉÉÉÉ1", true}, // lengths count characters, not bytes
        {"éééééé", "éééééé1", false},  // 6 characters (12 bytes) are not enough
    };
    for (const auto& c : cases)
        EXPECT_EQ(qb::sameBuild(c.a, c.b), c.same)
            << (c.a ? *c.a : "<absent>") << " vs " << (c.b ? *c.b : "<absent>");
}

} // namespace
