#include "exercises/contract/CheckedExercise.h"

#include "exercises/contract/ExerciseScaffold.h"
#include "model/AppModel.h"

namespace qb {

CheckEnding checkEnding(const ExerciseInputs& in, const CheckRules& rules) {
    CheckEnding ending{rules.wrong, in.translator(), in.onDone, std::nullopt};
    if (rules.mistakesSubject) {
        AppModel* vm = in.vm;
        ending.filing = MistakeFiling{&vm->mistakes(), *rules.mistakesSubject, in.title,
                                      [vm] { vm->bumpTick(); }};
    }
    return ending;
}

ui::Node checkedPage(const ExerciseInputs& in, const std::string& actionKey, const Feedback& shown,
                     std::function<void()> onAction, std::function<ui::Node()> content) {
    return ExerciseScaffold{.vm = in.vm,
                            .title = in.title,
                            .sub = in.sub,
                            .action = in.tr(actionKey),
                            .onAction = std::move(onAction),
                            .feedback = shown.text,
                            .kind = shown.kind,
                            .content = std::move(content)};
}

} // namespace qb
