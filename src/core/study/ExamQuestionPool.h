#pragma once

#include "core/content/Content.h"
#include "core/content/UiLang.h"
#include "core/study/StudyQuestion.h"

#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// Every exam question of the content in one language, built once and asked many times: which
// subjects have questions, whether a choice of subjects has any, and an exam drawn from them.
// The content never changes after loading, so every answer equals what the question bank
// gives when built afresh.
class ExamQuestionPool {
public:
    ExamQuestionPool(const Content& content, UiLang lang);

    UiLang lang() const { return m_lang; }
    // Every question, in the bank's order.
    const std::vector<StudyQuestion>& all() const { return m_all; }

    bool hasQuestions(std::string_view subjectKey) const;
    // The questions of the subjects named (every subject for an empty set), in the bank's
    // order; what the bank gives for those keys.
    std::vector<const StudyQuestion*> questionsFor(const std::set<std::string>& subjectKeys) const;
    bool isEmpty(const std::set<std::string>& subjectKeys) const;
    // An exam of at most `count` questions of those subjects.
    std::vector<StudyQuestion> drawExam(const std::set<std::string>& subjectKeys,
                                        std::int64_t count, std::mt19937& random) const;

private:
    UiLang m_lang;
    std::vector<StudyQuestion> m_all;
    std::set<std::string, std::less<>> m_subjects;
};

} // namespace qb
