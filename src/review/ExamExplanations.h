#pragma once

#include "core/study/SmartExplanation.h"
#include "core/study/StudyQuestion.h"

#include <future>
#include <vector>

namespace qb {

// Why each question's right answer is right, in question order.
using ExamExplanations = std::vector<SmartExplanation>;

// Starts working out the explanation of every drawn question on a thread of its own, so that
// the marking, which shows them at once, finds them ready instead of reading every question's
// slides and notes then. The questions are copied; the content they point into stays as
// loaded. An invalid future when no thread could be started.
std::shared_future<ExamExplanations>
explainInBackground(const std::vector<StudyQuestion>& questions);

// The explanation of one question, worked out here.
SmartExplanation explainQuestion(const StudyQuestion& q);

} // namespace qb
