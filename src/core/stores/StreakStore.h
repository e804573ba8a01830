#pragma once

#include "platform/Calendar.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// A newly recorded study day: the streak before and after it, and whether it earned a freeze.
struct StreakIgnition {
    std::int64_t previous = 0;
    std::int64_t current = 0;
    bool earnedFreeze = false;

    bool operator==(const StreakIgnition&) const = default;
};

// One day of the week ribbon.
struct StreakDay {
    std::string date;     // "yyyy-MM-dd"
    int weekdayIndex = 0; // Monday 0 to Sunday 6
    bool done = false;
    bool frozen = false; // frozen and not done
    bool isToday = false;

    bool operator==(const StreakDay&) const = default;
};

// What the streak views show, worked out together.
struct StreakSummary {
    std::int64_t current = 0;
    std::int64_t best = 0; // never below `current`
    bool doneToday = false;
    bool yesterdayFrozen = false;
    std::int64_t freezes = 0;
    std::vector<StreakDay> week;

    bool operator==(const StreakSummary&) const = default;
};

// The daily study streak: the days something was completed, the days a freeze covered, the
// best streak and the stock of freezes, all kept in the saved state as "yyyy-MM-dd" days of
// the local calendar. Main thread only.
class StreakStore final {
public:
    static constexpr std::string_view daysKey = "streak_days_v1";
    static constexpr std::string_view frozenKey = "streak_frozen_v1";
    static constexpr std::string_view bestKey = "streak_best_v1";
    static constexpr std::string_view freezesKey = "streak_freezes_v1";
    // The length of the running streak on its latest recorded day ("yyyy-MM-dd:N"), so that a
    // streak longer than the kept days still counts on.
    static constexpr std::string_view runKey = "streak_run_v1";
    static constexpr size_t keptDays = 120;
    static constexpr std::int64_t maximumFreezes = 2;
    // Every key above starts with this, so that the summary is kept while none is written.
    static constexpr std::string_view keyPrefix = "streak_";

    StreakStore(std::shared_ptr<KeyValueStore> defaults, std::shared_ptr<const Clock> clock,
                std::shared_ptr<const Calendar> calendar);

    // Now moved by that many calendar days; now itself when the calendar cannot move it.
    Clock::TimePoint date(std::int64_t offsetDays) const;

    // The saved days: pieces of exactly ten characters, nothing else.
    std::set<std::string> loadSet(std::string_view key) const;
    // Saves the latest 120 days, sorted.
    void saveSet(std::string_view key, const std::set<std::string>& days);

    std::int64_t currentStreak() const;
    // Absent when today was already recorded.
    std::optional<StreakIgnition> recordToday();
    // Spends a freeze on yesterday when it alone broke a streak; true when one was spent.
    bool applyAutoFreezeIfNeeded();
    // 0 to 2; a learner who never had the stock starts with 2.
    std::int64_t freezesAvailable();
    // The last seven days, oldest first, today last.
    std::vector<StreakDay> last7Days() const;

    bool isDoneToday() const;
    bool isYesterdayFrozen() const;
    std::int64_t bestStreak() const;

    // The summary of the days as of today. Working it out reads every streak key and walks the
    // calendar day by day, and every screen with a streak piece asks for it on each rebuild, so
    // it is kept until a streak key is written (or saved state written from outside is picked
    // up) or the local date moves on. Not const: it may save the first stock of freezes.
    const StreakSummary& summary();
    // How many times the summary was worked out rather than kept.
    std::uint64_t summaryComputations() const { return m_summaryComputations; }

private:
    // The saved days of the done or frozen list, parsed again only when the saved text
    // changed: one redraw of the streak pieces reads both lists several times.
    const std::set<std::string>& savedDays(std::string_view key) const;
    struct ParsedDays {
        bool read = false;
        std::string text;
        std::set<std::string> days;
    };

    std::string dayText(std::int64_t offsetDays) const;
    // The streak counted back from today (or yesterday) over these days.
    std::int64_t streakOver(const std::set<std::string>& done,
                            const std::set<std::string>& frozen) const;

    std::shared_ptr<KeyValueStore> m_defaults;
    std::shared_ptr<const Clock> m_clock;
    std::shared_ptr<const Calendar> m_calendar;
    mutable ParsedDays m_done;
    mutable ParsedDays m_frozen;

    // The kept summary, with the streak keys' revision and the day it was worked out for.
    struct KeptSummary {
        std::uint64_t revision = 0;
        std::string today;
        StreakSummary summary;
    };
    std::optional<KeptSummary> m_summary;
    std::uint64_t m_summaryComputations = 0;
};

static_assert(StreakStore::daysKey.starts_with(StreakStore::keyPrefix) &&
              StreakStore::frozenKey.starts_with(StreakStore::keyPrefix) &&
              StreakStore::bestKey.starts_with(StreakStore::keyPrefix) &&
              StreakStore::freezesKey.starts_with(StreakStore::keyPrefix) &&
              StreakStore::runKey.starts_with(StreakStore::keyPrefix));

} // namespace qb
