#include "core/study/MaturitaGrade.h"

namespace qb {

std::int64_t scorePercent(std::int64_t correct, std::int64_t total) {
    if (total <= 0) {
        return 0;
    }
    std::int64_t scaled = 0;
    if (!__builtin_mul_overflow(correct, std::int64_t{100}, &scaled)) {
        return scaled / total;
    }
    // Only nonsense scores are this large; only the bands of the mark matter for them.
    const long double exact = static_cast<long double>(correct) * 100 / total;
    return exact >= 100 ? 100 : exact < 0 ? -1 : static_cast<std::int64_t>(exact);
}

int maturitaGrade(std::int64_t correct, std::int64_t total) {
    if (total <= 0) {
        return 5;
    }
    const std::int64_t percent = scorePercent(correct, total);
    if (percent >= 88) {
        return 1;
    }
    if (percent >= 75) {
        return 2;
    }
    if (percent >= 60) {
        return 3;
    }
    if (percent >= 44) {
        return 4;
    }
    return 5;
}

} // namespace qb
