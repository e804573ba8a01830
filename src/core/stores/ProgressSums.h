#pragma once

#include "core/content/Content.h"
#include "core/stores/DoneCounts.h"
#include "core/stores/ProgressSummary.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace qb {

class ProgressStore;

// The progress figures the home, statistics and leaderboard show, computed once and kept until a
// done flag moves (ProgressStore::revision). Walking the whole content for every figure on every
// rebuild costs milliseconds on a large document, while the figures change only when a flag
// does: a setting, the streak or a subject toggled leaves them (a new choice of subjects is
// summed from the kept counts of its lists). The content never changes, so the flags' revision
// is all a kept figure needs. Main thread only, as the progress store is.
class ProgressSums {
public:
    ProgressSums(const Content& content, const ProgressStore& progress);

    // summarize() over the subject families of `subjectKeys`.
    ProgressSum overall(const std::set<std::string>& subjectKeys);
    // subjectSum() of one subject tile; it depends on the tile's "target" alone.
    ProgressSum subject(const J& subject);
    // How many keys are done: ProgressStore::completedCount(), for the leaderboard.
    std::int64_t completedCount();

    // How many figures were computed rather than taken from those kept.
    std::uint64_t computations() const { return m_computations; }
    // How many times every kept figure and count was dropped because a flag moved.
    std::uint64_t recounts() const { return m_recounts; }

private:
    // Forgets every kept figure when the saved state has moved since they were computed.
    void forgetIfStale();

    const Content& m_content;
    const ProgressStore& m_progress;
    std::uint64_t m_revision = 0;
    std::uint64_t m_computations = 0;
    std::uint64_t m_recounts = 0;
    std::map<std::set<std::string>, ProgressSum> m_overall;
    std::map<std::string, ProgressSum, std::less<>> m_subjects;
    std::optional<std::int64_t> m_completedCount;
    // The lists' done counts behind both kinds of figure, kept and forgotten with them.
    DoneCounts m_doneCounts;
};

} // namespace qb
