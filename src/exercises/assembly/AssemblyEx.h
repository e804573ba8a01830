#pragma once

#include "exercises/assembly/AssemblyModel.h"
#include "exercises/contract/ExerciseInputs.h"
#include "ui/View.h"

namespace qb {

// Sentence assembly: each item's words, shuffled, are tapped into an answer slot in order.
// The shuffle is drawn once, when the exercise first shows.
struct AssemblyEx {
    ExerciseInputs in;
    RandomIndex random = systemRandomIndex();

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
