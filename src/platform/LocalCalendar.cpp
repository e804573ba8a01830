#include "platform/LocalCalendar.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace qb {

namespace {

// Far beyond any streak or date the program asks for, and well inside what `tm` can hold.
constexpr std::int64_t maximumDayOffset = 1'000'000;

std::optional<std::tm> localTime(Calendar::TimePoint time) {
    auto seconds = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
    std::time_t value = static_cast<std::time_t>(seconds);
    std::tm fields{};
    if (!localtime_r(&value, &fields))
        return std::nullopt;
    return fields;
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
    fields->tm_mday += static_cast<int>(days);
    // Let mktime decide daylight saving time for the new date, so the wall-clock time stays.
    fields->tm_isdst = -1;
    errno = 0;
    std::time_t moved = std::mktime(&*fields);
    if (moved == static_cast<std::time_t>(-1) && errno != 0)
        return std::nullopt;
    // A time point counts nanoseconds in 64 bits: about 292 years either side of 1970.
    using std::chrono::seconds;
    auto latest = std::chrono::floor<seconds>(TimePoint::max().time_since_epoch()).count() - 1;
    auto earliest = std::chrono::ceil<seconds>(TimePoint::min().time_since_epoch()).count() + 1;
    if (moved > latest || moved < earliest)
        return std::nullopt;
    auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(time);
    return TimePoint(seconds(moved)) + (time - wholeSeconds);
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
