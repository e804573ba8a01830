#pragma once

#include <cstdint>

namespace qb {

class AppModel;

// The two figures of the "school_shown_fmt" line: how many open subjects the learner's school
// or own choice shows, of all the open subjects of the content. Subjects that are not open have
// no tile and no chip, so they count in neither figure.
struct ShownSubjectCount {
    std::int64_t shown = 0;
    std::int64_t open = 0;
};

ShownSubjectCount shownSubjectCount(const AppModel& vm);

} // namespace qb
