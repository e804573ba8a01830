#include "review/ExamExplanations.h"

#include "core/study/SmartExplain.h"
#include "review/MockExam.h"

#include <string>
#include <system_error>
#include <utility>

namespace qb {

namespace {

// What an explanation is worked out from, owned by the worker.
struct ExplanationInput {
    std::string prompt;
    std::string rightText;
    std::string expl;
    JList slides;
    JList notes;
};

} // namespace

SmartExplanation explainQuestion(const StudyQuestion& q) {
    return SmartExplain::explain(q.prompt, rightAnswerShown(q), q.expl, q.slides, q.notes);
}

std::shared_future<ExamExplanations>
explainInBackground(const std::vector<StudyQuestion>& questions) {
    std::vector<ExplanationInput> inputs;
    inputs.reserve(questions.size());
    for (const StudyQuestion& q : questions) {
        inputs.push_back(
            ExplanationInput{q.prompt, rightAnswerShown(q), q.expl, q.slides, q.notes});
    }
    try {
        return std::async(std::launch::async,
                          [inputs = std::move(inputs)] {
                              ExamExplanations explanations;
                              explanations.reserve(inputs.size());
                              for (const ExplanationInput& in : inputs) {
                                  explanations.push_back(SmartExplain::explain(
                                      in.prompt, in.rightText, in.expl, in.slides, in.notes));
                              }
                              return explanations;
                          })
            .share();
    } catch (const std::system_error&) {
        // No thread to spare: the marking works them out itself.
        return {};
    }
}

} // namespace qb
