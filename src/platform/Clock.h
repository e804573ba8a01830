#pragma once

#include <chrono>

namespace qb {

// Where "now" comes from, so that code that depends on the date can be tested on any date.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

// The system's wall clock.
class SystemClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
};

} // namespace qb
