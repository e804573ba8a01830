#pragma once

#include "exercises/assign/AssignModel.h"
#include "exercises/contract/ExerciseInputs.h"
#include "ui/View.h"

namespace qb {

// Group assignment: items in a word bank are sorted into named group cards; one group is
// selected at a time and a tapped bank item goes into it.
struct AssignEx {
    ExerciseInputs in;
    AssignModel initial;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
