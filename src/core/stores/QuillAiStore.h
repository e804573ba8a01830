#pragma once

#include "platform/Calendar.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace qb {

// How many questions the study assistant was asked today, with the day the count belongs to.
// A new day starts a new count, lazily, at the first look. Main thread only.
class QuillAiStore final {
public:
    static constexpr std::string_view dateKey = "quill_ai_date_v1";
    static constexpr std::string_view usedKey = "quill_ai_used_v1";
    static constexpr std::int64_t dailyLimit = 25;

    QuillAiStore(std::shared_ptr<KeyValueStore> defaults, std::shared_ptr<const Clock> clock,
                 std::shared_ptr<const Calendar> calendar);

    // Starts today's count at 0 unless the saved count is today's.
    void ensureToday();
    // Today's count (after ensureToday).
    std::int64_t usedToday();
    // Saves today's count (after ensureToday).
    void setUsedToday(std::int64_t count);

private:
    std::shared_ptr<KeyValueStore> m_defaults;
    std::shared_ptr<const Clock> m_clock;
    std::shared_ptr<const Calendar> m_calendar;
};

} // namespace qb
