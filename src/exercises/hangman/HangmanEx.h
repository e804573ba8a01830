#pragma once

#include "exercises/contract/ExerciseInputs.h"
#include "exercises/hangman/HangmanModel.h"
#include "ui/View.h"

namespace qb {

// Hangman: words guessed letter by letter on an on-screen keyboard, six misses to a word.
// It has no check button: solving the last word completes it.
struct HangmanEx {
    ExerciseInputs in;
    HangmanModel initial;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
