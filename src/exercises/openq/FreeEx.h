#pragma once

#include "exercises/contract/ExerciseInputs.h"
#include "exercises/openq/OpenModels.h"
#include "ui/View.h"

namespace qb {

// Open questions: the learner may type an answer and show a sample; Finish shows them all.
struct FreeEx {
    ExerciseInputs in;
    OpenModel initial;

    ui::Node body(ui::ViewContext& context) const;
};

// A self-check list: each item's solution is revealed by the learner; Finish shows them all.
struct RevealEx {
    ExerciseInputs in;
    OpenModel initial;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
