#pragma once

#include "platform/Clock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qb {

// Calendar days as the learner sees them.
class Calendar {
public:
    using TimePoint = Clock::TimePoint;

    virtual ~Calendar() = default;

    // The same time of day that many calendar days later (earlier when negative); absent when
    // the date cannot be computed.
    virtual std::optional<TimePoint> addingDays(TimePoint time, std::int64_t days) const = 0;
    // The day as "yyyy-MM-dd"; empty when the time cannot be expressed as a date.
    virtual std::string dayText(TimePoint time) const = 0;
    // 1 for Sunday to 7 for Saturday; 0 when the time cannot be expressed as a date.
    virtual int weekday(TimePoint time) const = 0;
};

} // namespace qb
