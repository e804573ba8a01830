#pragma once

#include "ui/View.h"

#include <cstdint>

namespace qb {

class AppModel;

// Exercise `ex` of the German word set `unitId`; completing it marks "g.<unit>.<ex>".
// Shows nothing when the set is missing or has no exercises.
struct GermanExercise {
    AppModel* vm = nullptr;
    std::int64_t unitId = 0;
    std::int64_t ex = 0;

    ui::Node body(ui::ViewContext& context) const;
};

// The vocabulary trainer of the German word set `unitId`; completing it marks
// "g.<unit>.vocab". Shows nothing when the set or its trainer is missing.
struct VocabExercise {
    AppModel* vm = nullptr;
    std::int64_t unitId = 0;

    ui::Node body(ui::ViewContext& context) const;
};

// Czech grammar lesson `n`, whose lesson is itself the exercise; completing it marks
// "mluv.<n>". Shows nothing when the lesson is missing.
struct MluvExercise {
    AppModel* vm = nullptr;
    std::int64_t n = 0;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
