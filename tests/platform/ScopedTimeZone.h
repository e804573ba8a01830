#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace qb {

// Sets the process's time zone (a TZ value) for the life of the object, then restores it.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ"))
            m_previous = previous;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_previous)
            setenv("TZ", m_previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    // Central European time with its summer time rules, written out so that no time-zone
    // database is needed.
    static constexpr const char* prague = "CET-1CEST,M3.5.0,M10.5.0/3";

private:
    std::optional<std::string> m_previous;
};

} // namespace qb
