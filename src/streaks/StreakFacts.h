#pragma once

#include "core/stores/StreakStore.h"

#include <cstdint>
#include <vector>

namespace qb {

class AppModel;

// What the streak views show, read fresh from the store on every redraw.
struct StreakFacts {
    std::int64_t current = 0;
    std::int64_t best = 0; // never below `current`
    bool doneToday = false;
    bool yesterdayFrozen = false;
    std::int64_t freezes = 0;
    std::vector<StreakDay> week;

    static constexpr std::int64_t freezeCap = 2;

    bool operator==(const StreakFacts&) const = default;

    // Reads `vm.tick` first, so that a view built from it redraws after store changes.
    static StreakFacts read(AppModel& vm);
};

} // namespace qb
