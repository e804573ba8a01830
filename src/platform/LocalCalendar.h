#pragma once

#include "platform/Calendar.h"

namespace qb {

// The Gregorian calendar in the process's time zone (TZ, else the system's), read when the
// calendar is made; days change at local midnight.
class LocalCalendar final : public Calendar {
public:
    LocalCalendar();

    std::optional<TimePoint> addingDays(TimePoint time, std::int64_t days) const override;
    std::string dayText(TimePoint time) const override;
    int weekday(TimePoint time) const override;
};

} // namespace qb
