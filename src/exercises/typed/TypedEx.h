#pragma once

#include "exercises/contract/ExerciseInputs.h"
#include "exercises/typed/TypedModel.h"
#include "ui/View.h"

namespace qb {

// Typed answers: rows of fields, each compared with its expected answer by the answer rules.
struct TypedEx {
    ExerciseInputs in;
    TypedModel initial;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
