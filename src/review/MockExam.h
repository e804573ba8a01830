#pragma once

#include "core/study/SmartExplanation.h"
#include "core/study/StudyQuestion.h"
#include "review/ExamExplanations.h"

#include <cstddef>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace qb {

class AppModel;

// One drawn mock exam while it runs and after it is marked: the questions, an answer slot per
// question, where the learner is, and the clock. The clock counts the ticks it is given, a
// minute per question, and marks the exam when it reaches zero.
struct MockExam {
    static constexpr std::int64_t secondsPerQuestion = 60;
    // Two minutes or less left.
    static constexpr std::int64_t lowTimeBelow = 121;

    std::vector<StudyQuestion> questions;
    std::size_t idx = 0;
    std::vector<std::int64_t> choiceAnswers; // the picked option per question; -1 for none
    std::vector<std::string> textAnswers;    // the typed answer per question
    std::int64_t remainingSec = 0;
    std::int64_t totalSec = 0;
    bool submitted = false;
    // Why each wrongly answered question's right answer is right, worked out once when the
    // exam is marked (a pass over the question's slides and notes each); empty for the others.
    std::vector<SmartExplanation> explanations;
    // Every question's explanation, worked out in the background from the start (see
    // explainInBackground); the marking takes the wrong answers' ones from it.
    std::shared_future<ExamExplanations> explaining;
    // Whether each question was answered right, worked out once when the exam is marked: the
    // marking and the results, built on every update while they show, read it from here.
    std::vector<bool> marks;

    // An exam over the drawn questions with its full time on the clock; none when nothing
    // was drawn.
    static std::optional<MockExam> start(std::vector<StudyQuestion> drawn);

    std::size_t count() const { return questions.size(); }
    bool isLast() const { return idx + 1 >= questions.size(); }
    std::size_t answeredCount() const;
    bool isLowTime() const { return remainingSec < lowTimeBelow; }

    // Answering: a tap on an option of the current question, the typed text of the current
    // question (empty outside the list, where writes are dropped). A marked exam keeps the
    // answers it was marked on.
    void pickOption(std::int64_t option);
    std::string typedAnswer() const;
    void setTypedAnswer(std::string text);
    void next();
    void back();

    // One second of the clock; at zero the exam is submitted.
    void tick(AppModel& model);
    // Marks the exam once: a wrong answer is recorded in the mistake store, a right one
    // clears it from there, and the day counts as a study day. A second call does nothing.
    void submit(AppModel& model);

    // Whether question i was answered right: the right option picked, or a typed answer the
    // checker accepts; once the exam is marked, as it was marked.
    bool isRight(std::size_t i) const;
};

// The right answer of a question as the results show it: the right option, or the expected
// typed answer.
std::string rightAnswerShown(const StudyQuestion& q);

// "mm:ss" of a number of seconds; a negative number shows as 00:00.
std::string clockText(std::int64_t seconds);

} // namespace qb
