#pragma once

#include "exercises/contract/ExerciseInputs.h"
#include "ui/View.h"

namespace qb {

// Numbered gap blocks: a Czech sentence over numbered sentences with blanks in their flow.
struct Ex2Ex {
    ExerciseInputs in;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
