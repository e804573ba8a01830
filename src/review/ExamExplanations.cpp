/*
 * Works out why the right answers are right, either for one question or for a whole exam on a
 * separate thread that calls the same function for each question in turn.
 */
#include "review/ExamExplanations.h"

#include "core/study/SmartExplain.h"
#include "review/MockExam.h"

#include <system_error>

namespace qb {

SmartExplanation explainQuestion(const StudyQuestion& q) {
    return SmartExplain::explain(q.prompt, rightAnswerShown(q), q.expl, q.slides, q.notes);
}

std::shared_future<ExamExplanations>
explainInBackground(const std::vector<StudyQuestion>& questions) {
    try {
        // The async policy rules out deferred running, so a thread that cannot start throws here.
        // Dropping the last copy of the shared future waits for the work to end.
        return std::async(std::launch::async,
                          [questions] {
                              ExamExplanations explanations;
                              explanations.reserve(questions.size());
                              for (const StudyQuestion& q : questions)
                                  explanations.push_back(explainQuestion(q));
                              return explanations;
                          })
            .share();
    } catch (const std::system_error&) {
        // No thread to spare: the marking works them out itself.
        return {};
    }
}

} // namespace qb
