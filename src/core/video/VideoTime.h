#pragma once

#include <string>

namespace qb {

// A time as the player and the video cards show it: whole minutes, a colon and two-digit
// seconds ("1:05", "62:05"), rounded to the nearest second with halves away from zero.
// Negative, non-finite and absurdly large values show "0:00".
std::string formatVideoTime(double seconds);

} // namespace qb
