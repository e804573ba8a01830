#pragma once

#include "exercises/contract/ExerciseInputs.h"
#include "ui/View.h"

namespace qb {

// The gap-fill kinds "number", "count", "seq", "verb", "verbclue", "verb_sections", "ordne"
// and "fill": blanks filled from word pools, in lines, titled sections or flowing sentences.
struct ComboEx {
    ExerciseInputs in;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
