#pragma once

#include "core/stores/StreakStore.h"

#include <cstdint>

namespace qb {

class AppModel;

// What the streak views show: the streak store's summary as of today.
struct StreakFacts : StreakSummary {
    static constexpr std::int64_t freezeCap = 2;

    bool operator==(const StreakFacts&) const = default;

    // Reads `vm.tick` first, so that a view built from it redraws after store changes.
    static StreakFacts read(AppModel& vm);
};

} // namespace qb
