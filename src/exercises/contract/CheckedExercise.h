#pragma once

#include "exercises/contract/CheckEnding.h"
#include "exercises/contract/ExerciseInputs.h"
#include "ui/State.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>

namespace qb {

// Where kinds differ in how their check ends on the page.
struct CheckRules {
    std::string action = "check";         // the key of the button's title
    std::string wrong = "feedback_retry"; // the key of a wrong check's feedback
    // Files the outcome's questions under this subject in the model's mistake store.
    std::optional<std::string> mistakesSubject = std::nullopt;
};

// The ending of a check of this exercise: translated in the language current at the check,
// reported to the exercise's creator, filed under the exercise's title as its topic.
CheckEnding checkEnding(const ExerciseInputs& in, const CheckRules& rules);

// The exercise page with its action button and the feedback of the last check.
ui::Node checkedPage(const ExerciseInputs& in, const std::string& actionKey, const Feedback& shown,
                     std::function<void()> onAction, std::function<ui::Node()> content);

// A checked exercise on its page: the button asks `check` for the outcome of the answers held
// in `state`, ends the check where every kind ends it, and shows its feedback on the model.
template <class Model>
ui::Node checkedExercise(const ExerciseInputs& in, const ui::State<Model>& state,
                         std::function<CheckOutcome(const std::type_identity_t<Model>&)> check,
                         std::function<ui::Node()> content, const CheckRules& rules = {}) {
    return checkedPage(
        in, rules.action, state->feedback(),
        [state, check = std::move(check), ending = checkEnding(in, rules)] {
            const CheckOutcome outcome = check(*state);
            state.update([&](Model& m) { m.showCheck(endCheck(outcome, ending)); });
        },
        std::move(content));
}

} // namespace qb
