/*
 * Answers how many lessons of a list are done, walking the list only when no earlier count for the
 * same prefix, length and first lesson is kept.
 */
#include "core/stores/DoneCounts.h"

#include "core/stores/SubjectSum.h"

namespace qb {

std::int64_t DoneCounts::count(const JList& lessons, std::string_view prefix,
                               const ProgressStore& progress) {
    // An empty list has no first lesson to be recognised by, so it must leave before front() is
    // called.
    if (lessons.empty())
        return 0;
    auto& counted = m_counts[{std::string(prefix), lessons.size()}];
    for (const Counted& entry : counted)
        if (entry.first.isSameObject(lessons.front()))
            return entry.done;
    const std::int64_t done = countDoneClosed(lessons, progress, prefix);
    counted.push_back({lessons.front(), done});
    return done;
}

std::int64_t countDone(const JList& lessons, std::string_view prefix, const ProgressStore& progress,
                       DoneCounts* kept) {
    return kept ? kept->count(lessons, prefix, progress)
                : countDoneClosed(lessons, progress, prefix);
}

} // namespace qb
