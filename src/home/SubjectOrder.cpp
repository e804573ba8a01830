#include "home/SubjectOrder.h"

#include <algorithm>

namespace qb {

bool isOpenSubject(const J& subject) {
    return subject.boolean("open", false);
}

std::int64_t percentDone(std::int64_t done, std::int64_t total) {
    // In integers: a floating quotient of 29/100 times 100 falls just short of 29.
    if (total <= 0 || done <= 0)
        return 0;
    return done * 100 / total;
}

std::vector<J> subjectsForSearch(const JList& subjects, const std::set<std::string>& activeKeys) {
    std::vector<J> ordered(subjects.begin(), subjects.end());
    std::stable_partition(ordered.begin(), ordered.end(), [&](const J& subject) {
        return activeKeys.contains(subject.str("icon"));
    });
    return ordered;
}

double rankingRatio(const ProgressSum& part) {
    if (part.totalEx == 0)
        return 0;
    return static_cast<double>(part.doneEx) / static_cast<double>(part.totalEx);
}

void sortByRatio(std::vector<RankedSubject>& ranked) {
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedSubject& a, const RankedSubject& b) {
                         return rankingRatio(a.part) > rankingRatio(b.part);
                     });
}

std::vector<RankedSubject> rankedSubjects(const std::vector<const ContentSubject*>& activeSubjects,
                                          const std::function<ProgressSum(const J&)>& sumOf) {
    std::vector<RankedSubject> open;
    std::vector<RankedSubject> locked;
    open.reserve(activeSubjects.size());
    for (const ContentSubject* subject : activeSubjects)
        (subject->open ? open : locked).push_back({subject, sumOf(subject->subject)});
    sortByRatio(open);
    open.insert(open.end(), std::make_move_iterator(locked.begin()),
                std::make_move_iterator(locked.end()));
    return open;
}

} // namespace qb
