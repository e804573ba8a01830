/*
 * Plain index arithmetic behind the slide pager: every input is passed in and nothing is stored.
 */
#include "lessons/slides/PagerRules.h"

#include <algorithm>

namespace qb {

PagerBar pagerBar(long long index, size_t slideCount, bool videoMode) {
    // Signed, so that with no slides `count - 1` is -1 and index 0 already counts as the last.
    const auto count = static_cast<long long>(slideCount);
    return PagerBar{
        .back = !videoMode && index >= 1,
        .startsExercise = videoMode || index >= count - 1,
        .marks = !videoMode,
    };
}

long long previousSlide(long long index) {
    return std::max(0LL, index - 1);
}

long long nextSlide(long long index, size_t slideCount) {
    // With no slides this is 0 rather than -1; clamp needs an upper bound not below its lower one.
    const long long last = std::max(0LL, static_cast<long long>(slideCount) - 1);
    return std::clamp(index + 1, 0LL, last);
}

} // namespace qb
