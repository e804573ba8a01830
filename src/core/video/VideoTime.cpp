#include "core/video/VideoTime.h"

#include <cmath>
#include <cstdint>

namespace qb {

std::string formatVideoTime(double seconds) {
    const double rounded = std::round(seconds);
    // Beyond 2^62 seconds no conversion to an integer is safe; such a time is not a real one.
    if (!std::isfinite(rounded) || rounded <= 0 || rounded >= 0x1p62)
        return "0:00";
    const auto whole = static_cast<std::int64_t>(rounded);
    const std::int64_t secs = whole % 60;
    return std::to_string(whole / 60) + (secs < 10 ? ":0" : ":") + std::to_string(secs);
}

} // namespace qb
