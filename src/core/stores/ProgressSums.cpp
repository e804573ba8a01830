#include "core/stores/ProgressSums.h"

#include "core/stores/ProgressStore.h"
#include "core/stores/SubjectSum.h"

namespace qb {

ProgressSums::ProgressSums(const Content& content, const ProgressStore& progress)
    : m_content(content), m_progress(progress), m_revision(progress.revision()) {
}

void ProgressSums::forgetIfStale() {
    const std::uint64_t now = m_progress.revision();
    if (now == m_revision)
        return;
    m_revision = now;
    ++m_recounts;
    m_overall.clear();
    m_subjects.clear();
    m_completedCount.reset();
    m_doneCounts.clear();
}

ProgressSum ProgressSums::overall(const std::set<std::string>& subjectKeys) {
    forgetIfStale();
    if (const auto kept = m_overall.find(subjectKeys); kept != m_overall.end())
        return kept->second;
    ++m_computations;
    const ProgressSum sum = summarize(m_content, m_progress, subjectKeys, &m_doneCounts);
    m_overall.emplace(subjectKeys, sum);
    return sum;
}

ProgressSum ProgressSums::subject(const J& subject) {
    forgetIfStale();
    const std::string target = subject.str("target");
    if (const auto kept = m_subjects.find(target); kept != m_subjects.end())
        return kept->second;
    ++m_computations;
    const ProgressSum sum = subjectSum(m_content, m_progress, subject, &m_doneCounts);
    m_subjects.emplace(target, sum);
    return sum;
}

std::int64_t ProgressSums::completedCount() {
    forgetIfStale();
    if (!m_completedCount) {
        ++m_computations;
        m_completedCount = static_cast<std::int64_t>(m_progress.completedCount());
    }
    return *m_completedCount;
}

} // namespace qb
