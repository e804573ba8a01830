#include "core/stores/StreakStore.h"
#include "platform/LocalCalendar.h"
#include "platform/ManualClock.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/ScopedTimeZone.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::chrono;

namespace {

// 10:00 local time on Wednesday 2024-05-15, Prague summer time (UTC+2).
const qb::Clock::TimePoint wednesdayMorning = sys_days(2024y / May / 15) + hours(8);

// The day text `offset` days from 2024-05-15, computed apart from the calendar under test.
std::string dayAt(int offset) {
    year_month_day date{sys_days(2024y / May / 15) + days(offset)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string dayList(const std::vector<int>& offsets) {
    std::string joined;
    for (int offset : offsets)
        joined += (joined.empty() ? "" : ",") + dayAt(offset);
    return joined;
}

class StreakStoreTest : public ::testing::Test {
protected:
    qb::ScopedTimeZone zone{qb::ScopedTimeZone::prague};
    std::shared_ptr<qb::MemoryKeyValueStore> defaults = std::make_shared<qb::MemoryKeyValueStore>();
    std::shared_ptr<qb::ManualClock> clock = std::make_shared<qb::ManualClock>(wednesdayMorning);
    std::shared_ptr<qb::LocalCalendar> calendar = std::make_shared<qb::LocalCalendar>();
    qb::StreakStore store{defaults, clock, calendar};

    void setDays(const std::vector<int>& done, const std::vector<int>& frozen = {}) {
        defaults->setText(qb::StreakStore::daysKey, dayList(done));
        defaults->setText(qb::StreakStore::frozenKey, dayList(frozen));
    }
};

// A calendar that cannot move a date further back than `reach` days.
class ShortCalendar final : public qb::Calendar {
public:
    explicit ShortCalendar(std::int64_t reach, bool stuck = false)
        : m_reach(reach), m_stuck(stuck) {}
    std::optional<TimePoint> addingDays(TimePoint time, std::int64_t offset) const override {
        if (m_stuck)
            return time;
        if (offset < -m_reach)
            return std::nullopt;
        return m_local.addingDays(time, offset);
    }
    std::string dayText(TimePoint time) const override { return m_local.dayText(time); }
    int weekday(TimePoint time) const override { return m_local.weekday(time); }

private:
    qb::LocalCalendar m_local;
    std::int64_t m_reach;
    bool m_stuck;
};

} // namespace

TEST_F(StreakStoreTest, CurrentStreakWalksBackOverDoneAndFrozenDays) {
    struct Case {
        std::vector<int> done;
        std::vector<int> frozen;
        std::int64_t streak;
    };
    const std::vector<Case> cases = {
        {{0, -1, -2}, {}, 3},
        {{-1, -2}, {}, 2}, // a missing today does not break a streak
                           // that reached yesterday
        {{0, -2}, {-1}, 2},
        {{-3, -4, -5}, {}, 0},
        {{}, {}, 0},
        {{0, -1, -2, -4, -5}, {}, 3},
        {{0, -3}, {-1, -2}, 2},
        {{}, {-1, -2}, 0},
        {{-1, -2}, {0}, 2},
    };
    for (const auto& test : cases) {
        setDays(test.done, test.frozen);
        EXPECT_EQ(store.currentStreak(), test.streak)
            << dayList(test.done) << " / " << dayList(test.frozen);
    }
}

TEST_F(StreakStoreTest, SavedListsKeepOnlyTenCharacterDays) {
    defaults->setText(qb::StreakStore::daysKey, dayAt(0) + ",2024-5-14,," + dayAt(-1) + ", " +
                                                    dayAt(-2) + ",2024-05-13x,ř123456789");
    EXPECT_EQ(store.loadSet(qb::StreakStore::daysKey),
              (std::set<std::string>{dayAt(0), dayAt(-1), "ř123456789"}));
    EXPECT_EQ(store.currentStreak(), 2);

    defaults->setInt(qb::StreakStore::daysKey, 5);
    EXPECT_TRUE(store.loadSet(qb::StreakStore::daysKey).empty());
}

TEST_F(StreakStoreTest, RecordTodayReportsTheStreakAndEarnsAFreezeOnEverySeventhDay) {
    struct Case {
        std::optional<std::int64_t> freezes;
        qb::StreakIgnition expected;
        std::int64_t freezesAfter;
    };
    const std::vector<Case> cases = {
        {1, {6, 7, true}, 2},
        {2, {6, 7, false}, 2},
        {0, {6, 7, true}, 1},
        {std::nullopt, {6, 7, false}, 2}, // a first read fills the stock, so nothing is earned
    };
    for (const auto& test : cases) {
        defaults = std::make_shared<qb::MemoryKeyValueStore>();
        store = qb::StreakStore(defaults, clock, calendar);
        setDays({-1, -2, -3, -4, -5, -6});
        if (test.freezes)
            defaults->setInt(qb::StreakStore::freezesKey, *test.freezes);
        EXPECT_EQ(store.recordToday(), test.expected);
        EXPECT_EQ(defaults->intValue(qb::StreakStore::freezesKey), test.freezesAfter);
        EXPECT_EQ(store.bestStreak(), 7);
        EXPECT_TRUE(store.isDoneToday());
    }
}

TEST_F(StreakStoreTest, RecordTodayTwiceChangesNothingTheSecondTime) {
    setDays({-1});
    defaults->setInt(qb::StreakStore::bestKey, 10);
    EXPECT_EQ(store.recordToday(), (qb::StreakIgnition{1, 2, false}));
    EXPECT_EQ(store.bestStreak(), 10) << "the best streak only grows";
    auto saved = defaults->getText(qb::StreakStore::daysKey);
    EXPECT_EQ(saved, dayList({-1, 0}));

    EXPECT_EQ(store.recordToday(), std::nullopt);
    EXPECT_EQ(defaults->getText(qb::StreakStore::daysKey), saved);

    // Days change at local midnight: 23:59 UTC is already the next day in Prague.
    clock->set(sys_days(2024y / May / 15) + hours(22));
    EXPECT_EQ(store.recordToday(), (qb::StreakIgnition{2, 3, false}));
    EXPECT_EQ(defaults->getText(qb::StreakStore::daysKey), dayList({-1, 0, 1}));
}

TEST_F(StreakStoreTest, ListsKeepTheLatest120DaysAndDropMalformedEntries) {
    std::string stored = "2024-01-0";
    for (int offset = -130; offset <= -1; ++offset)
        stored += "," + dayAt(offset);
    defaults->setText(qb::StreakStore::daysKey, stored);
    store.recordToday();
    auto kept = store.loadSet(qb::StreakStore::daysKey);
    EXPECT_EQ(kept.size(), 120u);
    EXPECT_EQ(*kept.begin(), dayAt(-119));
    EXPECT_EQ(*kept.rbegin(), dayAt(0));
    EXPECT_EQ(defaults->getText(qb::StreakStore::daysKey).find("2024-01-0,"), std::string::npos);
    EXPECT_EQ(defaults->getText(qb::StreakStore::daysKey).size(), 120u * 11 - 1);
}

TEST_F(StreakStoreTest, AutomaticFreezeBridgesOnlyASingleMissedYesterday) {
    setDays({-2, -3});
    defaults->setInt(qb::StreakStore::freezesKey, 2);
    EXPECT_TRUE(store.applyAutoFreezeIfNeeded());
    EXPECT_EQ(defaults->getText(qb::StreakStore::frozenKey), dayAt(-1));
    EXPECT_EQ(store.freezesAvailable(), 1);
    EXPECT_TRUE(store.isYesterdayFrozen());
    EXPECT_EQ(store.currentStreak(), 2);
    EXPECT_FALSE(store.applyAutoFreezeIfNeeded()) << "run again the same day";
    EXPECT_EQ(store.freezesAvailable(), 1);

    struct Case {
        std::vector<int> done;
        std::vector<int> frozen;
        std::int64_t freezes;
        bool spent;
    };
    const std::vector<Case> cases = {
        {{-3}, {}, 2, false},     // two missed days are not bridged
        {{-1, -2}, {}, 2, false}, // yesterday was studied
        {{-2}, {}, 0, false},     // no freeze in stock
        {{-3}, {-2}, 1, true},    // the day before was itself frozen
        {{0, -2}, {}, 1, true},   // today already studied does not matter
    };
    for (const auto& test : cases) {
        setDays(test.done, test.frozen);
        defaults->setInt(qb::StreakStore::freezesKey, test.freezes);
        EXPECT_EQ(store.applyAutoFreezeIfNeeded(), test.spent) << dayList(test.done);
        EXPECT_EQ(store.freezesAvailable(), test.freezes - (test.spent ? 1 : 0));
        EXPECT_EQ(store.isYesterdayFrozen(), test.spent);
    }

    // When there is no streak to save, the stock is not even looked at.
    auto fresh = std::make_shared<qb::MemoryKeyValueStore>();
    qb::StreakStore untouched(fresh, clock, calendar);
    fresh->setText(qb::StreakStore::daysKey, dayAt(-3));
    EXPECT_FALSE(untouched.applyAutoFreezeIfNeeded());
    EXPECT_FALSE(fresh->has(qb::StreakStore::freezesKey));
}

TEST_F(StreakStoreTest, FreezeStockIsClampedAndStartsAtTwo) {
    struct Case {
        std::optional<qb::StoredValue> stored;
        std::int64_t available;
        std::int64_t savedAfter;
    };
    const std::vector<Case> cases = {
        {std::nullopt, 2, 2},
        {qb::StoredValue{std::int64_t{5}}, 2, 5},
        {qb::StoredValue{std::int64_t{-1}}, 0, -1},
        {qb::StoredValue{std::int64_t{1}}, 1, 1},
        {qb::StoredValue{std::string("1")}, 2, 2}, // unreadable counts as never stored
    };
    for (const auto& test : cases) {
        defaults->remove(qb::StreakStore::freezesKey);
        if (test.stored)
            defaults->setValue(qb::StreakStore::freezesKey, *test.stored);
        EXPECT_EQ(store.freezesAvailable(), test.available);
        EXPECT_EQ(defaults->intValue(qb::StreakStore::freezesKey), test.savedAfter);
    }
}

TEST_F(StreakStoreTest, TheWeekEndsTodayWithMondayAsZero) {
    setDays({0, -2, -6}, {-2, -3});
    auto week = store.last7Days();
    ASSERT_EQ(week.size(), 7u);
    std::vector<qb::StreakDay> expected = {
        {dayAt(-6), 3, true, false, false},  {dayAt(-5), 4, false, false, false},
        {dayAt(-4), 5, false, false, false}, {dayAt(-3), 6, false, true, false},
        {dayAt(-2), 0, true, false, false},  {dayAt(-1), 1, false, false, false},
        {dayAt(0), 2, true, false, true},
    };
    EXPECT_EQ(week, expected);
}

TEST_F(StreakStoreTest, TheWalkEndsWhenTheCalendarCannotMoveBack) {
    setDays({0, -1, -2, -3, -4, -5});
    qb::StreakStore shortSighted(defaults, clock, std::make_shared<ShortCalendar>(2));
    EXPECT_EQ(shortSighted.currentStreak(), 3);
    EXPECT_EQ(shortSighted.date(-5), clock->now()) << "a date that cannot be computed is now";

    // A calendar that keeps naming today cannot keep the walk going either.
    qb::StreakStore stuck(defaults, clock, std::make_shared<ShortCalendar>(0, true));
    EXPECT_LE(stuck.currentStreak(), 7);
}

TEST_F(StreakStoreTest, AStreakLongerThanTheKeptDaysCountsOn) {
    std::vector<int> before;
    for (int offset = -120; offset <= -1; ++offset)
        before.push_back(offset);
    setDays(before);
    EXPECT_EQ(store.recordToday(), (qb::StreakIgnition{120, 121, false}));
    EXPECT_EQ(store.bestStreak(), 121);
    EXPECT_EQ(store.currentStreak(), 121);
    // The list keeps its stored form: the latest 120 days, sorted.
    std::vector<int> kept;
    for (int offset = -119; offset <= 0; ++offset)
        kept.push_back(offset);
    EXPECT_EQ(defaults->getText(qb::StreakStore::daysKey), dayList(kept));

    clock->set(wednesdayMorning + days(1));
    EXPECT_EQ(store.currentStreak(), 121) << "yesterday's run, not yet extended";
    EXPECT_EQ(store.recordToday(), (qb::StreakIgnition{121, 122, false}));
    EXPECT_EQ(store.bestStreak(), 122);

    // A gap breaks the long run: the saved length is not taken over.
    clock->set(wednesdayMorning + days(3));
    EXPECT_EQ(store.currentStreak(), 0);
    EXPECT_EQ(store.recordToday(), (qb::StreakIgnition{0, 1, false}));
}

TEST_F(StreakStoreTest, AMalformedSavedRunLengthIsIgnored) {
    setDays({-2, -1});
    const std::vector<std::string> runs = {dayAt(-1) + ":x", dayAt(-1) + ":", dayAt(-1) + ":-5",
                                           "garbage", dayAt(-1) + ":3 "};
    for (const std::string& run : runs) {
        defaults->setText(qb::StreakStore::runKey, run);
        EXPECT_EQ(store.currentStreak(), 2) << run;
    }
}

TEST_F(StreakStoreTest, ReadsFollowEveryWriteOfTheSavedDays) {
    // The store keeps its last reading of the lists; a write by anyone must show at once.
    setDays({-1});
    EXPECT_FALSE(store.isDoneToday());
    EXPECT_FALSE(store.isYesterdayFrozen());
    EXPECT_EQ(store.currentStreak(), 1);

    qb::StreakStore other{defaults, clock, calendar};
    ASSERT_TRUE(other.recordToday());
    EXPECT_TRUE(store.isDoneToday());
    EXPECT_EQ(store.currentStreak(), 2);
    EXPECT_TRUE(store.last7Days().back().done);

    defaults->setText(qb::StreakStore::frozenKey, dayList({-1}));
    EXPECT_TRUE(store.isYesterdayFrozen());
    EXPECT_FALSE(store.last7Days()[5].frozen) << "a done day is not shown frozen";
    defaults->setText(qb::StreakStore::daysKey, "");
    EXPECT_FALSE(store.isDoneToday());
    EXPECT_EQ(store.currentStreak(), 0);
}

TEST_F(StreakStoreTest, TheKeptSummaryFollowsEveryWriteAndEveryNewDay) {
    struct Step {
        const char* name;
        std::function<void()> act;
        // Whether the summary must be worked out again, or may be kept.
        bool recomputed;
    };
    setDays({-2, -1});
    qb::StreakStore other{defaults, clock, calendar};
    const std::vector<Step> steps{
        {"today studied by another store", [&] { ASSERT_TRUE(other.recordToday()); }, true},
        {"later the same day", [&] { clock->advance(hours(5)); }, false},
        {"past midnight with no write", [&] { clock->advance(hours(10)); }, true},
        {"two days on with no write", [&] { clock->advance(days(2)); }, true},
        {"a frozen day saved", [&] { defaults->setText(qb::StreakStore::frozenKey, dayAt(1)); },
         true},
        {"a best streak saved", [&] { defaults->setInt(qb::StreakStore::bestKey, 40); }, true},
        {"a freeze spent", [&] { defaults->setInt(qb::StreakStore::freezesKey, 0); }, true},
        {"a run length saved",
         [&] { defaults->setText(qb::StreakStore::runKey, dayAt(0) + ":30"); }, true},
        {"the done days removed", [&] { defaults->remove(qb::StreakStore::daysKey); }, true},
    };
    (void)store.summary();
    for (const Step& step : steps) {
        const std::uint64_t before = store.summaryComputations();
        step.act();
        qb::StreakStore fresh{defaults, clock, calendar};
        EXPECT_EQ(store.summary(), fresh.summary()) << step.name;
        EXPECT_EQ(store.summaryComputations() > before, step.recomputed) << step.name;
    }
}
