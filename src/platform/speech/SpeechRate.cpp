/*
 * Scales a speed multiple to words a minute and holds the result within the engine's range.
 */
#include "platform/speech/SpeechRate.h"

#include <algorithm>
#include <cmath>

namespace qb {

int wordsPerMinute(double speed) {
    if (!std::isfinite(speed) || speed <= 0)
        return normalWordsPerMinute;
    double const wpm = std::round(speed * normalWordsPerMinute);
    // Clamped while still a double, because casting a huge value to int is undefined; a speed of
    // 3.0 gives 525, then 450.
    return static_cast<int>(std::clamp(wpm, static_cast<double>(slowestWordsPerMinute),
                                       static_cast<double>(fastestWordsPerMinute)));
}

} // namespace qb
