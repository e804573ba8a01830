#include "platform/LocalCalendar.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace qb {

namespace {

// Far beyond any streak or date the program asks for, and well inside what `tm` can hold.
constexpr std::int64_t maximumDayOffset = 1'000'000;
constexpr std::int64_t secondsPerDay = 86'400;

std::optional<std::tm> localFields(std::int64_t secondsSinceEpoch) {
    std::time_t value = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm fields{};
    if (!localtime_r(&value, &fields))
        return std::nullopt;
    return fields;
}

std::optional<std::tm> localTime(Calendar::TimePoint time) {
    return localFields(std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count());
}

bool sameWallClock(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

// The one instant showing `wanted` on the local clock, found with the zone's offsets alone.
// Absent where the answer is not plainly unique (a clock change within a day either side, a
// skipped or repeated hour, leap seconds): there the caller asks mktime instead. mktime
// re-reads the zone file on every call (glibc checks /etc/localtime each time), which made
// stepping through a streak's days slow; localtime_r does not.
std::optional<std::int64_t> uniqueInstant(const std::tm& wanted, std::int64_t offsetGuess) {
    auto date = std::chrono::year(wanted.tm_year + 1900) /
                std::chrono::month(static_cast<unsigned>(wanted.tm_mon + 1)) /
                std::chrono::day(static_cast<unsigned>(wanted.tm_mday));
    if (!date.ok() || wanted.tm_sec > 59)
        return std::nullopt;
    std::int64_t wall = std::chrono::sys_days(date).time_since_epoch().count() * secondsPerDay +
                        wanted.tm_hour * 3600 + wanted.tm_min * 60 + wanted.tm_sec;
    std::int64_t instant = wall - offsetGuess;
    auto shown = localFields(instant);
    if (shown && shown->tm_gmtoff != offsetGuess) {
        instant = wall - shown->tm_gmtoff;
        shown = localFields(instant);
    }
    if (!shown || !sameWallClock(*shown, wanted))
        return std::nullopt;
    auto dayBefore = localFields(instant - secondsPerDay);
    auto dayAfter = localFields(instant + secondsPerDay);
    if (!dayBefore || !dayAfter || dayBefore->tm_gmtoff != shown->tm_gmtoff ||
        dayAfter->tm_gmtoff != shown->tm_gmtoff)
        return std::nullopt;
    return instant;
}

std::optional<std::int64_t> instantByMktime(std::tm wanted) {
    // Let mktime decide daylight saving time for the new date, so the wall-clock time stays.
    wanted.tm_isdst = -1;
    errno = 0;
    std::time_t moved = std::mktime(&wanted);
    if (moved == static_cast<std::time_t>(-1) && errno != 0)
        return std::nullopt;
    return static_cast<std::int64_t>(moved);
}

} // namespace

LocalCalendar::LocalCalendar() {
    tzset();
}

std::optional<Calendar::TimePoint> LocalCalendar::addingDays(TimePoint time,
                                                             std::int64_t days) const {
    if (days > maximumDayOffset || days < -maximumDayOffset)
        return std::nullopt;
    auto fields = localTime(time);
    if (!fields)
        return std::nullopt;
    // Only the date moves: step it with plain civil-date arithmetic.
    auto date = std::chrono::year(fields->tm_year + 1900) /
                std::chrono::month(static_cast<unsigned>(fields->tm_mon + 1)) /
                std::chrono::day(static_cast<unsigned>(fields->tm_mday));
    std::chrono::year_month_day target{std::chrono::sys_days(date) + std::chrono::days(days)};
    std::tm wanted = *fields;
    wanted.tm_year = static_cast<int>(target.year()) - 1900;
    wanted.tm_mon = static_cast<int>(static_cast<unsigned>(target.month())) - 1;
    wanted.tm_mday = static_cast<int>(static_cast<unsigned>(target.day()));
    auto moved = uniqueInstant(wanted, fields->tm_gmtoff);
    if (!moved) {
        std::tm unnormalised = *fields;
        unnormalised.tm_mday += static_cast<int>(days);
        moved = instantByMktime(unnormalised);
    }
    if (!moved)
        return std::nullopt;
    // A time point counts nanoseconds in 64 bits: about 292 years either side of 1970.
    auto latest =
        std::chrono::floor<std::chrono::seconds>(TimePoint::max().time_since_epoch()).count() - 1;
    auto earliest =
        std::chrono::ceil<std::chrono::seconds>(TimePoint::min().time_since_epoch()).count() + 1;
    if (*moved > latest || *moved < earliest)
        return std::nullopt;
    auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(time);
    return TimePoint(std::chrono::seconds(*moved)) + (time - wholeSeconds);
}

std::string LocalCalendar::dayText(TimePoint time) const {
    auto fields = localTime(time);
    if (!fields)
        return {};
    char text[32];
    int length = std::snprintf(text, sizeof text, "%04lld-%02d-%02d",
                               static_cast<long long>(fields->tm_year) + 1900, fields->tm_mon + 1,
                               fields->tm_mday);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof text)
        return {};
    return std::string(text, static_cast<size_t>(length));
}

int LocalCalendar::weekday(TimePoint time) const {
    auto fields = localTime(time);
    return fields ? fields->tm_wday + 1 : 0;
}

} // namespace qb
