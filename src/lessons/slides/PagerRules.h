#pragma once

#include <cstddef>

namespace qb {

// What the bottom bar of a slide lesson offers for the slide shown.
struct PagerBar {
    // The back button (slides tab, not on the first slide).
    bool back = false;
    // The main button leaves for the exercise (video tab, last slide, or no slides); otherwise
    // it turns to the next slide.
    bool startsExercise = false;
    // One mark per slide (slides tab only).
    bool marks = false;
    friend bool operator==(const PagerBar&, const PagerBar&) = default;
};

PagerBar pagerBar(long long index, size_t slideCount, bool videoMode);

// The slide the back and next buttons turn to: one step, never before the first slide or past
// the last.
long long previousSlide(long long index);
long long nextSlide(long long index, size_t slideCount);

} // namespace qb
