#pragma once

#include "exercises/contract/ExerciseInputs.h"
#include "exercises/vocab/VocabModel.h"
#include "ui/View.h"

namespace qb {

// Vocabulary cards: one card at a time, answered by typing; it draws its own page, with a
// progress bar of the cards answered right and the check button while cards remain.
struct VocabEx {
    ExerciseInputs in;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
