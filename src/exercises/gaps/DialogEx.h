#pragma once

#include "exercises/contract/ExerciseInputs.h"
#include "ui/View.h"

namespace qb {

// Dialogue gap-fill: one card per dialogue, a blank in each line, meanings after a check.
struct DialogEx {
    ExerciseInputs in;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
