/*
 * Marks a MockExam in one pass over its questions: each gives a Result, adds to the count of right
 * answers and joins its topic's tally, and the percent, mark and time are worked out once the loop
 * is done. Each Result points at its question inside the exam, so the exam must outlive the report
 * and leave its questions where they are.
 */
#include "review/ExamReport.h"

#include "core/content/Content.h"
#include "core/content/Trim.h"
#include "core/study/MaturitaGrade.h"
#include "review/TypedAnswer.h"

#include <algorithm>
#include <unordered_map>

namespace qb {

namespace {

std::string optionText(const StudyQuestion& q, std::int64_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= q.options.size()) {
        return {};
    }
    return q.options[static_cast<std::size_t>(index)];
}

} // namespace

ExamReport ExamReport::of(const MockExam& exam, const Content& content, UiLang lang) {
    ExamReport report;
    const std::string unanswered = content.tr("exam_unanswered", lang);
    std::unordered_map<std::string_view, std::size_t> topicAt;
    for (std::size_t i = 0; i < exam.questions.size(); ++i) {
        const StudyQuestion& q = exam.questions[i];
        Result result;
        result.question = &q;
        result.ok = exam.isRight(i);
        if (q.isChoice()) {
            const std::int64_t pick = i < exam.choiceAnswers.size() ? exam.choiceAnswers[i] : -1;
            const std::string picked = optionText(q, pick);
            // No pick, a pick outside the options and an option with empty text all show as
            // unanswered.
            result.userDisplay = pick >= 0 && !picked.empty() ? picked : unanswered;
            result.rightText = rightAnswerShown(q);
        } else {
            const std::string typed(
                trimWhitespace(i < exam.textAnswers.size() ? exam.textAnswers[i] : std::string()));
            result.userDisplay = typed.empty() ? unanswered : typed;
            result.rightText = rightAnswerShown(q);
        }
        report.correct += result.ok ? 1 : 0;

        // A new topic gets the next index in report.topics and a known one keeps its own: topics
        // A, B, A give 0, 1, 0.
        auto [at, added] = topicAt.try_emplace(q.topic, report.topics.size());
        if (added) {
            report.topics.push_back(Topic{q.topic, 0, 0});
        }
        Topic& topic = report.topics[at->second];
        ++topic.size;
        topic.right += result.ok ? 1 : 0;
        report.results.push_back(std::move(result));
    }
    report.total = static_cast<std::int64_t>(exam.questions.size());
    report.percent = scorePercent(report.correct, report.total);
    report.mark = maturitaGrade(report.correct, report.total);
    report.timeTaken = std::max<std::int64_t>(exam.totalSec - exam.remainingSec, 0);
    // Sorting has to wait until the loop is done, as topicAt holds positions in first-seen order.
    std::stable_sort(report.topics.begin(), report.topics.end(),
                     [](const Topic& a, const Topic& b) { return a.ratio() < b.ratio(); });
    return report;
}

// The pointers lead into results, so they last only while this report lives and its results are
// unchanged.
std::vector<const ExamReport::Result*> ExamReport::wrong() const {
    std::vector<const Result*> out;
    for (const Result& result : results) {
        if (!result.ok) {
            out.push_back(&result);
        }
    }
    return out;
}

// 4 of 5 right is 0.8 and strong, 2 of 3 is middling, 1 of 3 is weak.
TopicStrength topicStrength(double ratio) {
    if (ratio >= 0.8) {
        return TopicStrength::strong;
    }
    return ratio >= 0.5 ? TopicStrength::middling : TopicStrength::weak;
}

} // namespace qb
