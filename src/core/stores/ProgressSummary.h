#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace qb {

class Content;
class DoneCounts;
class ProgressStore;

// The learner's progress over the whole study material: exercises done out of exercises
// counted, and complete units out of open units.
struct ProgressSum {
    std::int64_t doneEx = 0;
    std::int64_t totalEx = 0;
    std::int64_t doneUnits = 0;
    std::int64_t openUnits = 0;

    bool operator==(const ProgressSum&) const = default;
};

// Counts the subject families (and courses) whose subject key is in `subjectKeys`, or every
// one when it is absent. Reads the done flags afresh on every call, apart from the lists already
// counted in `counts`, when given; what is counted is kept there.
ProgressSum summarize(const Content& content, const ProgressStore& progress,
                      const std::optional<std::set<std::string>>& subjectKeys = std::nullopt,
                      DoneCounts* counts = nullptr);

} // namespace qb
