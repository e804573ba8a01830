#pragma once

namespace qb {

// espeak-ng's speaking rates, in words a minute.
inline constexpr int normalWordsPerMinute = 175;
inline constexpr int slowestWordsPerMinute = 80;
inline constexpr int fastestWordsPerMinute = 450;

// The engine's rate for a speed given as a multiple of its normal rate, within what it can do;
// a speed that is not a positive number is the normal rate.
int wordsPerMinute(double speed);

} // namespace qb
