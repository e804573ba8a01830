#pragma once

#include "core/video/InteractiveVideo.h"

#include <map>
#include <string>
#include <vector>

namespace qb {

// Where the time bar draws its marks, as fractions of its width.
struct ScrubberMarks {
    struct Checkpoint {
        double at = 0;
        bool right = false; // answered right; otherwise drawn as pending or wrong
        bool operator==(const Checkpoint&) const = default;
    };
    double progress = 0;          // the played part and the thumb
    std::vector<double> chapters; // a notch at the start of every scene after the first
    std::vector<Checkpoint> checkpoints;
};

// The marks for the playing video at `currentTime`, with the checkpoint results so far.
// Positions divide by the total duration only when it is above 1 s; checkpoint marks stay
// 2 % away from either end.
ScrubberMarks scrubberMarks(const InteractiveVideo& video, double currentTime,
                            const std::map<std::string, bool>& results);

// The played fraction alone, as the marks give it.
double scrubberProgress(const InteractiveVideo& video, double currentTime);

// The fraction of the bar under a pointer at `x` on a bar `width` wide, clamped to 0…1.
double scrubFraction(double x, double width);

} // namespace qb
