#pragma once

#include <cstdint>

namespace qb {

// What the streak sheet shows: the celebration of a newly recorded study day, or the streak
// overview. Values are equal when case and payload are.
struct StreakModal {
    enum class Kind { ignited, hub };

    Kind kind = Kind::hub;
    // The streak in days before and after the new day, and whether it earned a freeze;
    // always zero and false for the overview.
    std::int64_t previous = 0;
    std::int64_t current = 0;
    bool earnedFreeze = false;

    static StreakModal ignited(std::int64_t previous, std::int64_t current, bool earnedFreeze) {
        return {Kind::ignited, previous, current, earnedFreeze};
    }
    static StreakModal hub() { return {}; }

    bool operator==(const StreakModal&) const = default;
};

} // namespace qb
