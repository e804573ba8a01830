#include "core/study/ExamQuestionPool.h"

#include "core/study/StudyBank.h"

#include <algorithm>

namespace qb {

ExamQuestionPool::ExamQuestionPool(const Content& content, UiLang lang)
    : m_lang(lang), m_all(StudyBank::questionsForSubjects(content, lang, {})) {
    for (const StudyQuestion& question : m_all) {
        m_subjects.insert(question.subjectKey);
    }
}

bool ExamQuestionPool::hasQuestions(std::string_view subjectKey) const {
    return m_subjects.contains(subjectKey);
}

std::vector<const StudyQuestion*>
ExamQuestionPool::questionsFor(const std::set<std::string>& subjectKeys) const {
    std::vector<const StudyQuestion*> found;
    found.reserve(subjectKeys.empty() ? m_all.size() : 0);
    for (const StudyQuestion& question : m_all) {
        if (subjectKeys.empty() || subjectKeys.contains(question.subjectKey)) {
            found.push_back(&question);
        }
    }
    return found;
}

bool ExamQuestionPool::isEmpty(const std::set<std::string>& subjectKeys) const {
    if (subjectKeys.empty()) {
        return m_all.empty();
    }
    return std::none_of(subjectKeys.begin(), subjectKeys.end(),
                        [this](const std::string& key) { return hasQuestions(key); });
}

std::vector<StudyQuestion> ExamQuestionPool::drawExam(const std::set<std::string>& subjectKeys,
                                                      std::int64_t count,
                                                      std::mt19937& random) const {
    const std::vector<const StudyQuestion*> pool = questionsFor(subjectKeys);
    return StudyBank::sampleExam(std::span<const StudyQuestion* const>(pool), count, random);
}

} // namespace qb
