#pragma once

#include <cstdint>

namespace qb {

// correct × 100 ÷ total as a whole number, the fraction dropped; 0 for no questions. Scores
// too large for the arithmetic come out within -1 to 100.
std::int64_t scorePercent(std::int64_t correct, std::int64_t total);

// The maturita mark of a score, 1 (best) to 5, by its whole percent: 88 and up give 1, 75 up
// 2, 60 up 3, 44 up 4, anything below 5. No questions at all give 5.
int maturitaGrade(std::int64_t correct, std::int64_t total);

} // namespace qb
