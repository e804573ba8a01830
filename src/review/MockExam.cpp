/*
 * Keeps a timed exam from the drawn questions to its marking. start makes an answer slot of each
 * kind for every question and begins the background explanations; picks, typed text and movement
 * then work on idx while tick counts down. Both the clock and a direct call end in submit, which
 * fixes the marks first, then updates the streak and the mistake store, and last gathers
 * explanations for the wrong answers. From then on isRight reads the stored marks and the answers
 * no longer change.
 */
#include "review/MockExam.h"

#include "core/stores/MistakeStore.h"
#include "model/AppModel.h"
#include "review/TypedAnswer.h"

#include <algorithm>

namespace qb {

std::optional<MockExam> MockExam::start(std::vector<StudyQuestion> drawn) {
    if (drawn.empty()) {
        return std::nullopt;
    }
    MockExam exam;
    // The count is taken before drawn is moved from; 20 questions give 1200 seconds.
    const std::size_t n = drawn.size();
    exam.questions = std::move(drawn);
    exam.choiceAnswers.assign(n, -1);
    exam.textAnswers.assign(n, std::string());
    exam.totalSec = static_cast<std::int64_t>(n) * secondsPerQuestion;
    exam.remainingSec = exam.totalSec;
    exam.explaining = explainInBackground(exam.questions);
    return exam;
}

std::size_t MockExam::answeredCount() const {
    std::size_t answered = 0;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (questions[i].isChoice()) {
            answered += i < choiceAnswers.size() && choiceAnswers[i] >= 0 ? 1 : 0;
        } else {
            answered += i < textAnswers.size() && isAnswered(textAnswers[i]) ? 1 : 0;
        }
    }
    return answered;
}

void MockExam::pickOption(std::int64_t option) {
    if (!submitted && idx < choiceAnswers.size()) {
        choiceAnswers[idx] = option;
    }
}

std::string MockExam::typedAnswer() const {
    return idx < textAnswers.size() ? textAnswers[idx] : std::string();
}

void MockExam::setTypedAnswer(std::string text) {
    if (!submitted && idx < textAnswers.size()) {
        textAnswers[idx] = std::move(text);
    }
}

void MockExam::next() {
    if (!isLast()) {
        ++idx;
    }
}

void MockExam::back() {
    if (idx > 0) {
        --idx;
    }
}

void MockExam::tick(AppModel& model) {
    // Stopping below one second keeps the clock from going negative; the tick from 1 to 0 is the
    // one that submits.
    if (questions.empty() || submitted || remainingSec < 1) {
        return;
    }
    --remainingSec;
    if (remainingSec == 0) {
        submit(model);
    }
}

bool MockExam::isRight(std::size_t i) const {
    if (i < marks.size()) {
        return marks[i];
    }
    const StudyQuestion& q = questions[i];
    if (q.isChoice()) {
        return i < choiceAnswers.size() && choiceAnswers[i] == q.correct;
    }
    const std::string typed = i < textAnswers.size() ? textAnswers[i] : std::string();
    return typedAnswerRight(q.answer, typed);
}

void MockExam::submit(AppModel& model) {
    if (questions.empty() || submitted) {
        return;
    }
    submitted = true;
    // The results go to a separate vector because isRight trusts marks as soon as it has an entry:
    // sizing marks first would make every answer read as false.
    std::vector<bool> right(questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        right[i] = isRight(i);
    }
    marks = std::move(right);
    model.recordStreakActivity();
    MistakeStore& mistakes = model.mistakes();
    // Every mistake of the exam is saved in one write.
    const MistakeStore::Batch batch = mistakes.batch();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const StudyQuestion& q = questions[i];
        if (isRight(i)) {
            if (mistakes.resolveByPrompt(q.subjectKey, q.prompt)) {
                model.bumpTick();
            }
        } else {
            mistakes.record(q.subjectKey, q.topic, q.prompt, q.options, q.correct, q.answer,
                            q.expl);
            model.bumpTick();
        }
    }
    // Right answers keep an empty entry, so the indexes match those of questions.
    explanations.assign(questions.size(), SmartExplanation{});
    // Ready long before a person submits; a submit right after the start waits for the rest.
    const ExamExplanations* worked = explaining.valid() ? &explaining.get() : nullptr;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (!isRight(i)) {
            // Without a background result for this index, the explanation is worked out here.
            explanations[i] =
                worked && i < worked->size() ? (*worked)[i] : explainQuestion(questions[i]);
        }
    }
}

std::string rightAnswerShown(const StudyQuestion& q) {
    if (!q.isChoice()) {
        return expectedAnswerShown(q.answer);
    }
    // A negative correct becomes a huge number in the cast, so it fails the range test and gives
    // an empty string.
    return static_cast<std::size_t>(q.correct) < q.options.size()
               ? q.options[static_cast<std::size_t>(q.correct)]
               : std::string();
}

// 125 seconds give 02:05 and 6000 give 100:00: short minutes are padded, long ones are not cut.
std::string clockText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    const std::int64_t minutes = seconds / 60;
    const std::int64_t rest = seconds % 60;
    std::string text;
    if (minutes < 10) {
        text += '0';
    }
    text += std::to_string(minutes);
    text += ':';
    if (rest < 10) {
        text += '0';
    }
    text += std::to_string(rest);
    return text;
}

} // namespace qb
