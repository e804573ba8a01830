#pragma once

#include "exercises/contract/CheckOutcome.h"
#include "exercises/contract/Feedback.h"

#include <functional>
#include <optional>
#include <string>

namespace qb {

class MistakeStore;

// Where a kind that keeps mistakes files the questions of its checks.
struct MistakeFiling {
    MistakeStore* store = nullptr;
    std::string subjectKey; // already the effective one
    std::string topic;      // the topic of recorded mistakes
    std::function<void()> bumpTick;
};

// How a check ends beyond its outcome: the kind's key for a wrong check, the translation of
// the moment, the completion report and, for a kind that keeps mistakes, where they go.
struct CheckEnding {
    std::string wrongKey = "feedback_retry";
    Translate tr;
    std::function<void()> onDone;
    std::optional<MistakeFiling> filing;
};

// The feedback line of a verdict: "feedback_ok" for right, the kind's key for wrong,
// "trans_incomplete" as a warning for an answer only begun.
Feedback checkFeedback(CheckOutcome::Verdict verdict, const std::string& wrongKey,
                       const Translate& tr);

// The one place every check ends. Files the outcome's questions in order, a wrong answer
// recorded and a right one resolved, bumping the tick once per change of the store (and once
// per recording, even one the store ignores); reports a right outcome, on every check that is
// right; and returns the feedback to show.
Feedback endCheck(const CheckOutcome& outcome, const CheckEnding& ending);

} // namespace qb
