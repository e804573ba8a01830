#pragma once

#include "core/content/Content.h"
#include "core/stores/ProgressSummary.h"
#include "model/AppModel.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace qb {

// A subject is open when its "open" is a JSON true or a number that is not zero.
bool isOpenSubject(const J& subject);

// Whole per cent of done out of total, rounded down in integers; 0 for no total.
std::int64_t percentDone(std::int64_t done, std::int64_t total);

// The subjects of the learner's school type first, then the others; each group keeps its order.
std::vector<J> subjectsForSearch(const JList& subjects, const std::set<std::string>& activeKeys);

// A subject of the list, which it points into, and its sum.
struct RankedSubject {
    const ContentSubject* subject = nullptr;
    ProgressSum part;
};

// Done share of a subject's exercises, as a ranking figure: 0 with nothing to do.
double rankingRatio(const ProgressSum& part);

// Sorts by ranking ratio, highest first; equal ratios keep their order.
void sortByRatio(std::vector<RankedSubject>& ranked);

// The statistics list: the open subjects among `activeSubjects` ranked by their done share (each
// subject's sum from `sumOf`: the model's kept sums, or subjectSum),
// then the subjects that are not open, in their given order.
std::vector<RankedSubject> rankedSubjects(const std::vector<const ContentSubject*>& activeSubjects,
                                          const std::function<ProgressSum(const J&)>& sumOf);

} // namespace qb
