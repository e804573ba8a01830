#include "streaks/LeaderboardRules.h"
#include "streaks/StreaksFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace qb;
using namespace qb::test;

TEST(LeaderboardRules, LeaguesChangeAtTheirLimits) {
    const std::vector<std::pair<std::int64_t, LeaderboardLeague>> cases = {
        {INT64_MIN, LeaderboardLeague::bronze}, {-1, LeaderboardLeague::bronze},
        {99, LeaderboardLeague::bronze},        {100, LeaderboardLeague::silver},
        {299, LeaderboardLeague::silver},       {300, LeaderboardLeague::gold},
        {699, LeaderboardLeague::gold},         {700, LeaderboardLeague::diamond},
        {1499, LeaderboardLeague::diamond},     {1500, LeaderboardLeague::legend},
        {INT64_MAX, LeaderboardLeague::legend}};
    for (auto [xp, league] : cases)
        EXPECT_EQ(lbLeague(xp), league) << xp;
    EXPECT_EQ(lbLeagueKey(LeaderboardLeague::diamond), "lb_league_diamond");
}

TEST(LeaderboardRules, LightGoldSharesBronzesColourButDarkDoesNot) {
    EXPECT_EQ(lbLeagueColor(LeaderboardLeague::gold, ColorMode::light),
              lbLeagueColor(LeaderboardLeague::bronze, ColorMode::light));
    EXPECT_NE(lbLeagueColor(LeaderboardLeague::gold, ColorMode::dark),
              lbLeagueColor(LeaderboardLeague::bronze, ColorMode::dark));
}

TEST(LeaderboardRules, MedalsForTheFirstThreeAndGreyForEveryOtherRank) {
    struct Case {
        std::int64_t rank;
        std::uint32_t dark;
        std::uint32_t light;
    };
    const std::vector<Case> cases = {{1, 0xFBBF24, 0xD97706}, {2, 0xCBD5E1, 0x64748B},
                                     {3, 0xFB923C, 0xB45309}, {4, 0x94A3B8, 0x6B7280},
                                     {0, 0x94A3B8, 0x6B7280}, {-2, 0x94A3B8, 0x6B7280}};
    for (const auto& c : cases) {
        EXPECT_EQ(lbMedalColor(c.rank, ColorMode::dark), Rgb{c.dark}) << c.rank;
        EXPECT_EQ(lbMedalColor(c.rank, ColorMode::light), Rgb{c.light}) << c.rank;
    }
}

TEST(LeaderboardRules, InitialsAreUserPerceivedCharactersUpperCased) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "?"},
        {"   \t\n", "?"},
        {"eva", "EV"},
        {"E", "E"},
        {"  anna   marie nová ", "AM"},
        {"jan\tnovák", "JN"},
        {"jan\nnovák", "JN"},
        {"šárka", "ŠÁ"},
        {"s\xcc\x8c"
         "arka",
         "S\xcc\x8c"
         "A"},             // a combining háček stays with its letter
        {"ßtefan", "SST"}, // locale-free full upper case
        {"Łukasz Żak", "ŁŻ"},
    };
    for (const auto& [name, initials] : cases)
        EXPECT_EQ(lbInitials(name), initials) << name;
}

TEST(LeaderboardRules, RowKeysKeepRepeatedIdsApart) {
    std::vector<LeaderboardEntry> rows(3);
    rows[0].id = "a";
    rows[1].id = "a";
    rows[2].id = "b";
    EXPECT_EQ(lbRowKeys(rows), (std::vector<std::string>{"a", "a#1", "b"}));
}

class LeaderboardOwnRow : public StreaksFixture {};

TEST_F(LeaderboardOwnRow, IsTheMarkedRowElseTheLastElseTheLocalRow) {
    auto& m = start();
    std::vector<LeaderboardEntry> rows(4);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].id = "r" + std::to_string(i);
    rows[2].isCurrentUser = true;
    auto [own, rank] = lbOwnEntry(m, rows);
    EXPECT_EQ(own.id, "r2");
    EXPECT_EQ(rank, 3);

    rows[2].isCurrentUser = false;
    std::tie(own, rank) = lbOwnEntry(m, rows);
    EXPECT_EQ(own.id, "r3");
    EXPECT_EQ(rank, 4);

    std::tie(own, rank) = lbOwnEntry(m, {});
    EXPECT_EQ(own.id, "local_user");
    EXPECT_EQ(own.name, "Ty");
    EXPECT_EQ(rank, 1);
}

TEST_F(LeaderboardOwnRow, TheMetricFollowsTheSortAndTheLanguage) {
    auto& m = start();
    LeaderboardEntry entry{"x", "X", 120, 7, 3, 4, false};
    EXPECT_EQ(lbPrimaryMetric(m, entry, LeaderboardSort::xp), "120 XP");
    EXPECT_EQ(lbPrimaryMetric(m, entry, LeaderboardSort::streak), "série 3");
    m.lang.set(UiLang::en);
    EXPECT_EQ(lbPrimaryMetric(m, entry, LeaderboardSort::exercises), "exercises 7");
}

} // namespace
