#pragma once

#include "core/stores/StreakStore.h"

#include <cstddef>
#include <vector>

namespace qb {

// A bar joining day `from` and day `from + 1` of the ribbon, both covered (done or frozen).
struct RibbonBar {
    std::size_t from = 0;
    bool bothFrozen = false; // drawn in the freeze blue; otherwise in the accent

    bool operator==(const RibbonBar&) const = default;
};

// The bars of a week: one per neighbouring pair of covered days.
std::vector<RibbonBar> ribbonBars(const std::vector<StreakDay>& days);

// How a day's mark is drawn, the first matching case winning.
enum class RibbonMark { done, frozen, openToday, missed };
RibbonMark ribbonMark(const StreakDay& day);

} // namespace qb
