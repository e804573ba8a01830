#pragma once

#include "core/content/ColorMode.h"
#include "core/content/UiLang.h"
#include "model/StreakModal.h"
#include "theme/Rgb.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

class AppModel;
class Content;

// The milestone the streak aims at next; a streak standing on one aims at the following one.
std::int64_t streakNextMilestone(std::int64_t current);
// current / milestone, the milestone taken as 1 below 1; not clamped.
double streakMilestoneProgress(std::int64_t current, std::int64_t milestone);

// The Czech plural: "streak_day_1" for 1, "streak_day_few" for 2 to 4, "streak_day_many" for
// every other count (21 and 22 included: there is no rule by the last digit).
std::string_view streakDayCountKey(std::int64_t count);
std::string streakDayCountText(const Content& content, std::int64_t count, UiLang lang);

// The one-line status of the streak views.
std::string_view streakStatusKey(bool doneToday, std::int64_t current, bool yesterdayFrozen);

// Two-letter weekday labels, Monday first, fixed in the program.
const std::array<std::string, 7>& streakDayLabels(UiLang lang);

// "Milestone: N days" and "current / milestone", as the milestone rows show them.
std::string streakMilestoneLabel(const Content& content, std::int64_t milestone, UiLang lang);
std::string streakMilestoneProgressText(const Content& content, std::int64_t current,
                                        std::int64_t milestone, UiLang lang);

// The blues of frozen days and freezes.
struct StreakFreezePalette {
    Rgb solid; // a frozen day's mark, the freeze icon
    Rgb soft;  // behind frozen marks and freeze pills
    Rgb text;  // text and icons on `soft`

    static StreakFreezePalette forMode(ColorMode mode);
    bool operator==(const StreakFreezePalette&) const = default;
};

// Opens, switches or closes the streak sheet.
void setStreakModal(AppModel& vm, std::optional<StreakModal> modal);

} // namespace qb
