#include "platform/LocalCalendar.h"
#include "platform/ScopedTimeZone.h"

#include <cerrno>
#include <ctime>
#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

constexpr const char* prague = qb::ScopedTimeZone::prague;

class LocalCalendarTest : public ::testing::Test {
protected:
    void useZone(const char* zone) {
        m_calendar.reset();
        m_zone.reset();
        m_zone.emplace(zone);
        m_calendar.emplace();
    }
    const qb::LocalCalendar& calendar() const { return *m_calendar; }

    static qb::Calendar::TimePoint utc(int year, int month, int day, int hour, int minute) {
        return sys_days(std::chrono::year(year) / month / day) + hours(hour) + minutes(minute);
    }

private:
    std::optional<qb::ScopedTimeZone> m_zone;
    std::optional<qb::LocalCalendar> m_calendar;
};

} // namespace

TEST_F(LocalCalendarTest, DayTextIsTheLocalDate) {
    useZone(prague);
    struct Case {
        qb::Calendar::TimePoint time;
        const char* day;
        int weekday;
    };
    const std::vector<Case> cases = {
        {utc(2024, 1, 1, 22, 59), "2024-01-01", 2},  // 23:59 local, a Monday
        {utc(2024, 1, 1, 23, 0), "2024-01-02", 3},   // local midnight
        {utc(2024, 7, 31, 21, 59), "2024-07-31", 4}, // summer time: UTC+2
        {utc(2024, 7, 31, 22, 0), "2024-08-01", 5},  {utc(2024, 12, 31, 23, 30), "2025-01-01", 4},
        {utc(2024, 6, 2, 12, 0), "2024-06-02", 1}, // a Sunday
        {utc(1999, 3, 6, 12, 0), "1999-03-06", 7}, // a Saturday
    };
    for (const auto& test : cases) {
        EXPECT_EQ(calendar().dayText(test.time), test.day);
        EXPECT_EQ(calendar().weekday(test.time), test.weekday) << test.day;
    }
}

TEST_F(LocalCalendarTest, AddingDaysKeepsTheLocalTimeAcrossDaylightSavingChanges) {
    useZone(prague);
    // 00:30 local on the day summer time begins (2024-03-31) and on the day it ends.
    auto springDay = utc(2024, 3, 30, 23, 30);
    auto back = calendar().addingDays(springDay, -1);
    ASSERT_TRUE(back);
    EXPECT_EQ(calendar().dayText(*back), "2024-03-30");
    EXPECT_EQ(*back, utc(2024, 3, 29, 23, 30));
    auto forward = calendar().addingDays(springDay, 1);
    ASSERT_TRUE(forward);
    EXPECT_EQ(*forward, utc(2024, 3, 31, 22, 30)) << "00:30 summer time is 22:30 UTC";

    auto autumnDay = utc(2024, 10, 26, 22, 30); // 00:30 summer time on 2024-10-27
    auto next = calendar().addingDays(autumnDay, 1);
    ASSERT_TRUE(next);
    EXPECT_EQ(calendar().dayText(*next), "2024-10-28");
    EXPECT_EQ(*next, utc(2024, 10, 27, 23, 30));

    // A walk back day by day names every calendar day once.
    auto start = utc(2024, 4, 2, 10, 15);
    std::vector<std::string> days;
    for (int offset = 0; offset >= -4; --offset)
        days.push_back(calendar().dayText(*calendar().addingDays(start, offset)));
    EXPECT_EQ(days, (std::vector<std::string>{"2024-04-02", "2024-04-01", "2024-03-31",
                                              "2024-03-30", "2024-03-29"}));
}

TEST_F(LocalCalendarTest, KeepsFractionsOfASecondAndMovesAcrossMonthsAndYears) {
    useZone("UTC0");
    auto time = utc(2024, 2, 28, 12, 0) + milliseconds(250);
    EXPECT_EQ(calendar().addingDays(time, 1), utc(2024, 2, 29, 12, 0) + milliseconds(250));
    EXPECT_EQ(calendar().dayText(*calendar().addingDays(time, 2)), "2024-03-01");
    EXPECT_EQ(calendar().dayText(*calendar().addingDays(time, -365)), "2023-02-28");
    EXPECT_EQ(calendar().dayText(*calendar().addingDays(time, 0)), "2024-02-28");
}

TEST_F(LocalCalendarTest, DatesOutOfReachAreAbsentNotWrapped) {
    useZone("UTC0");
    auto now = utc(2024, 5, 1, 8, 0);
    EXPECT_EQ(calendar().addingDays(now, 300 * 366), std::nullopt);
    EXPECT_EQ(calendar().addingDays(now, std::numeric_limits<std::int64_t>::min()), std::nullopt);
    EXPECT_EQ(calendar().addingDays(now, std::numeric_limits<std::int64_t>::max()), std::nullopt);
    EXPECT_TRUE(calendar().addingDays(now, 36500).has_value());
}

namespace {

// How the calendar moved days before it stepped dates itself: mktime on the local fields with
// the day of the month moved, daylight saving time left for mktime to decide.
std::optional<qb::Calendar::TimePoint> addingDaysByMktime(qb::Calendar::TimePoint time, int days) {
    auto whole = floor<seconds>(time);
    std::time_t value = static_cast<std::time_t>(whole.time_since_epoch().count());
    std::tm fields{};
    if (!localtime_r(&value, &fields))
        return std::nullopt;
    fields.tm_mday += days;
    fields.tm_isdst = -1;
    errno = 0;
    std::time_t moved = std::mktime(&fields);
    if (moved == static_cast<std::time_t>(-1) && errno != 0)
        return std::nullopt;
    return qb::Calendar::TimePoint(seconds(moved)) + (time - whole);
}

} // namespace

TEST_F(LocalCalendarTest, StepsDatesExactlyAsMktimeDidInEveryZone) {
    // Clock changes forward and back (an hour, half an hour), a skipped day, month and year
    // ends and a leap day, at times that fall into skipped and repeated hours.
    struct Start {
        int year, month, day, hour, minute;
    };
    const std::vector<Start> starts = {
        {2024, 3, 30, 23, 30}, {2024, 3, 31, 0, 30},   {2024, 3, 31, 1, 30},
        {2024, 3, 30, 1, 0},   {2024, 10, 26, 0, 30},  {2024, 10, 27, 0, 30},
        {2024, 10, 26, 1, 30}, {2024, 3, 9, 7, 30},    {2024, 11, 2, 6, 30},
        {2024, 4, 6, 15, 0},   {2024, 10, 5, 15, 45},  {2011, 12, 29, 10, 0},
        {2011, 12, 31, 10, 0}, {2024, 12, 31, 23, 15}, {2023, 12, 31, 22, 59},
        {2024, 2, 28, 12, 0},  {2024, 2, 29, 23, 59},  {2023, 1, 31, 0, 0},
        {1999, 12, 31, 23, 0}, {1970, 1, 1, 0, 0},
    };
    const std::vector<int> offsets = {0, 1, -1, 2, -2, 7, -7, 30, -30, -120, 365, -366, 1461};
    const std::vector<const char*> zones = {
        prague,         "Europe/Prague", "America/New_York", "Australia/Lord_Howe", "Pacific/Apia",
        "Asia/Kolkata", "UTC0"};
    for (const char* zone : zones) {
        useZone(zone);
        for (const auto& start : starts) {
            for (int extraMinutes : {0, 60, 90, 120, 150, 180}) {
                auto time = utc(start.year, start.month, start.day, start.hour, start.minute) +
                            minutes(extraMinutes) + milliseconds(125);
                for (int offset : offsets) {
                    // mktime answers from the same process-wide zone, so ask it right here.
                    auto expected = addingDaysByMktime(time, offset);
                    EXPECT_EQ(calendar().addingDays(time, offset), expected)
                        << zone << " start " << time.time_since_epoch().count() << " by " << offset;
                }
            }
        }
    }
}
