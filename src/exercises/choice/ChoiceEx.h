#pragma once

#include "exercises/choice/ChoiceModel.h"
#include "exercises/contract/ExerciseInputs.h"
#include "ui/View.h"

namespace qb {

// Multiple choice: numbered questions, each answered by picking one option. A check files
// every wrong or missing pick as a mistake under the route's subject and resolves right ones.
struct ChoiceEx {
    ExerciseInputs in;
    ChoiceModel initial;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
