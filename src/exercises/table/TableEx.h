#pragma once

#include "exercises/contract/ExerciseInputs.h"
#include "exercises/table/TableModel.h"
#include "ui/View.h"

namespace qb {

// A conjugation table: a card per noun with a typed form per person, in as many columns of
// cards as fit at 280 points each.
struct TableEx {
    ExerciseInputs in;
    TableModel initial;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
