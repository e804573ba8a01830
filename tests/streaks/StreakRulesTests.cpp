#include "streaks/SparkBurst.h"
#include "streaks/StreakFacts.h"
#include "streaks/StreakRules.h"
#include "streaks/StreaksFixture.h"
#include "streaks/WeekRibbonBars.h"

#include <gtest/gtest.h>

namespace {

using namespace qb;
using namespace qb::test;

TEST(StreakRules, NextMilestoneClimbsTheLadderAndThenGoesBy30) {
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
        {-5, 3},   {0, 3},     {2, 3},     {3, 7},     {6, 7},    {7, 14},
        {13, 14},  {14, 30},   {29, 30},   {30, 50},   {49, 50},  {50, 100},
        {99, 100}, {100, 365}, {364, 365}, {365, 395}, {400, 430}};
    for (auto [current, milestone] : cases)
        EXPECT_EQ(streakNextMilestone(current), milestone) << current;
}

TEST(StreakRules, ProgressDividesByTheMilestoneAndNeverByZero) {
    EXPECT_DOUBLE_EQ(streakMilestoneProgress(0, 3), 0.0);
    EXPECT_DOUBLE_EQ(streakMilestoneProgress(2, 3), 2.0 / 3);
    EXPECT_DOUBLE_EQ(streakMilestoneProgress(6, 7), 6.0 / 7);
    EXPECT_DOUBLE_EQ(streakMilestoneProgress(364, 365), 364.0 / 365);
    EXPECT_DOUBLE_EQ(streakMilestoneProgress(5, 0), 5.0);
    EXPECT_DOUBLE_EQ(streakMilestoneProgress(5, -4), 5.0);
}

TEST(StreakRules, DayCountKeyFollowsTheCzechPluralWithoutALastDigitRule) {
    const std::vector<std::pair<std::int64_t, std::string_view>> cases = {
        {1, "streak_day_1"},           {2, "streak_day_few"},   {3, "streak_day_few"},
        {4, "streak_day_few"},         {0, "streak_day_many"},  {5, "streak_day_many"},
        {11, "streak_day_many"},       {21, "streak_day_many"}, {22, "streak_day_many"},
        {101, "streak_day_many"},      {-1, "streak_day_many"}, {-3, "streak_day_many"},
        {INT64_MIN, "streak_day_many"}};
    for (auto [count, key] : cases)
        EXPECT_EQ(streakDayCountKey(count), key) << count;
}

TEST(StreakRules, StatusPrefersTodayThenAFreezeThenTheStart) {
    struct Case {
        bool doneToday;
        std::int64_t current;
        bool yesterdayFrozen;
        std::string_view key;
    };
    const std::vector<Case> cases = {
        {true, 5, true, "streak_done_today"},   {true, 0, false, "streak_done_today"},
        {false, 0, true, "streak_start"},       {false, 3, true, "streak_freeze_saved"},
        {false, 3, false, "streak_keep_alive"}, {false, -2, false, "streak_start"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(streakStatusKey(c.doneToday, c.current, c.yesterdayFrozen), c.key)
            << c.doneToday << " " << c.current << " " << c.yesterdayFrozen;
}

TEST(StreakRules, WeekdayLabelsStartOnMonday) {
    EXPECT_EQ(streakDayLabels(UiLang::cs)[1], "Út");
    EXPECT_EQ(streakDayLabels(UiLang::cs)[6], "Ne");
    EXPECT_EQ(streakDayLabels(UiLang::en)[1], "Tu");
    EXPECT_EQ(streakDayLabels(UiLang::en)[6], "Su");
}

TEST(StreakRules, FreezeColoursDifferByMode) {
    EXPECT_EQ(StreakFreezePalette::forMode(ColorMode::light).solid, Rgb{0x2596BE});
    EXPECT_EQ(StreakFreezePalette::forMode(ColorMode::dark).text, Rgb{0x7DD3FC});
}

StreakDay day(int weekday, bool done, bool frozen = false, bool today = false) {
    return {"", weekday, done, frozen, today};
}

TEST(WeekRibbon, BarsJoinCoveredNeighboursAndTurnBlueOnlyBetweenTwoFrozenDays) {
    // Monday and Tuesday done, Wednesday frozen, Thursday done, the rest missed.
    std::vector<StreakDay> week{
        day(0, true),  day(1, true),  day(2, false, true),       day(3, true),
        day(4, false), day(5, false), day(6, false, false, true)};
    EXPECT_EQ(ribbonBars(week), (std::vector<RibbonBar>{{0, false}, {1, false}, {2, false}}));

    std::vector<StreakDay> twoFrozen{day(0, false, true), day(1, false, true), day(2, true)};
    EXPECT_EQ(ribbonBars(twoFrozen), (std::vector<RibbonBar>{{0, true}, {1, false}}));

    EXPECT_TRUE(ribbonBars({day(0, true)}).empty());
    EXPECT_TRUE(ribbonBars({}).empty());
    std::vector<StreakDay> missed(7, day(0, false));
    missed.back().isToday = true;
    EXPECT_TRUE(ribbonBars(missed).empty());
}

TEST(WeekRibbon, MarksPreferDoneThenFrozenThenAnOpenToday) {
    EXPECT_EQ(ribbonMark(day(0, true, false, true)), RibbonMark::done);
    EXPECT_EQ(ribbonMark(day(0, false, true, true)), RibbonMark::frozen);
    EXPECT_EQ(ribbonMark(day(0, false, false, true)), RibbonMark::openToday);
    EXPECT_EQ(ribbonMark(day(0, false)), RibbonMark::missed);
}

TEST(SparkBurst, RaysFlyOutwardAndFadeAndAreGoneAtBothEnds) {
    const ui::Size size{200, 100};
    EXPECT_TRUE(sparkRays(0, size).empty());
    EXPECT_TRUE(sparkRays(1, size).empty());
    EXPECT_TRUE(sparkRays(1.5, size).empty());

    const auto rays = sparkRays(0.5, size);
    ASSERT_EQ(rays.size(), 14u);
    // The first ray points straight up from the centre (100, 36): from radius 59 to 72.5.
    EXPECT_NEAR(rays[0].from.x, 100, 1e-9);
    EXPECT_NEAR(rays[0].from.y, 36 - 59, 1e-9);
    EXPECT_NEAR(rays[0].to.y, 36 - 72.5, 1e-9);
    EXPECT_NEAR(rays[0].opacity, 0.425, 1e-9);
    EXPECT_TRUE(rays[0].accent);
    EXPECT_DOUBLE_EQ(rays[0].width, 3.5);
    EXPECT_FALSE(rays[1].accent);
    EXPECT_DOUBLE_EQ(rays[1].width, 2);
    // Clockwise on screen: the second ray leans to the right.
    EXPECT_GT(rays[1].from.x, 100);

    EXPECT_DOUBLE_EQ(sparkBurstProgress(std::chrono::milliseconds(725)), 0.5);
    EXPECT_DOUBLE_EQ(sparkBurstProgress(std::chrono::seconds(3)), 1.0);
    EXPECT_DOUBLE_EQ(sparkBurstProgress(-std::chrono::seconds(1)), 0.0);
}

class StreakFactsTest : public StreaksFixture {};

TEST_F(StreakFactsTest, MalformedSavedStateReadsAsAnEmptyStreakWithAClampedStock) {
    defaults->setText(StreakStore::daysKey, "yesterday,,2024-13-45x,\xff\xfe");
    defaults->setInt(StreakStore::freezesKey, 9);
    defaults->setInt(StreakStore::bestKey, -4);
    auto& m = start();
    const StreakFacts facts = StreakFacts::read(m);
    EXPECT_EQ(facts.current, 0);
    EXPECT_EQ(facts.best, 0);
    EXPECT_EQ(facts.freezes, 2);
    EXPECT_FALSE(facts.doneToday);
    EXPECT_EQ(facts.week.size(), 7u);
    EXPECT_EQ(streakDayCountText(m.content(), facts.current, m.lang()), "0 dní");
}

TEST_F(StreakFactsTest, BestIsNeverBelowTheRunningStreak) {
    setDays({-6, -5, -4, -3, -2, -1, 0});
    defaults->setInt(StreakStore::bestKey, 5);
    auto& m = start();
    EXPECT_EQ(StreakFacts::read(m).best, 7);
}

} // namespace
