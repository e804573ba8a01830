#pragma once

#include "exercises/contract/ExerciseInputs.h"
#include "exercises/letters/LettersModel.h"
#include "ui/View.h"

namespace qb {

// Missing letters ("letters", "letters_gap"): words or sentences with short fields between
// their text pieces; a check marks every field and shows each row's translation and meaning.
struct LettersEx {
    ExerciseInputs in;
    LettersModel initial;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
