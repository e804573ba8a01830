#pragma once

#include "exercises/contract/ExerciseInputs.h"
#include "exercises/gaps/GapModel.h"
#include "ui/View.h"

#include <functional>
#include <vector>

namespace qb {

// The frame of every gap-fill exercise: it owns the picks, the feedback and the revealed flag,
// checks the picks against the expected answers the spec gives, and draws the kind's lines
// through `content`, which receives the state and whether picks are judged.
struct ComboRows {
    ExerciseInputs in;
    std::size_t blanks = 0;
    bool revealMean = false;
    std::vector<std::string> expected;
    std::function<ui::Node(const ui::State<GapModel>& state, bool revealed)> content;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
