/*
 * Counts done flags and finds the first open row; the row overload only collects its flags and
 * hands them to the other.
 */
#include "lessons/browse/LessonRow.h"

namespace qb {

ListProgress listProgress(const std::vector<bool>& done) {
    ListProgress progress;
    // {true, false, true} gives done 2, current 1.
    for (size_t i = 0; i < done.size(); ++i) {
        if (done[i])
            ++progress.done;
        else if (!progress.current)
            progress.current = i;
    }
    return progress;
}

ListProgress listProgress(const std::vector<LessonRow>& rows) {
    std::vector<bool> done;
    done.reserve(rows.size());
    for (const LessonRow& row : rows)
        done.push_back(row.done);
    return listProgress(done);
}

} // namespace qb
