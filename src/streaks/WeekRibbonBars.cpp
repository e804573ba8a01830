/*
 * Works out how a week's days are joined and marked, treating a day as covered when it is done or
 * frozen.
 */
#include "streaks/WeekRibbonBars.h"

namespace qb {

std::vector<RibbonBar> ribbonBars(const std::vector<StreakDay>& days) {
    std::vector<RibbonBar> bars;
    const auto covered = [](const StreakDay& day) { return day.done || day.frozen; };
    // Written as i + 1 < size because size - 1 would wrap around for an empty week.
    for (std::size_t i = 0; i + 1 < days.size(); ++i) {
        const StreakDay& a = days[i];
        const StreakDay& b = days[i + 1];
        // A day both done and frozen counts as done, so its bars take the accent.
        if (covered(a) && covered(b))
            bars.push_back({i, a.frozen && !a.done && b.frozen && !b.done});
    }
    return bars;
}

RibbonMark ribbonMark(const StreakDay& day) {
    if (day.done)
        return RibbonMark::done;
    if (day.frozen)
        return RibbonMark::frozen;
    if (day.isToday)
        return RibbonMark::openToday;
    return RibbonMark::missed;
}

} // namespace qb
