#pragma once

#include "core/content/J.h"
#include "practice/math/MathPractice.h"
#include "ui/View.h"

#include <cstdint>
#include <map>
#include <string>

namespace qb {

class AppModel;

// What the learner did on a mathematics lesson page since it was shown (or last reset).
struct MathPracticeState {
    MathAnswers answers;
    std::map<std::size_t, bool> marks;
    bool revealed = false;
    std::string feedback;
    std::string kind;
};

// The problems that end a mathematics lesson, typed or drawn, answered together and checked
// with one button: each card shows its mark and hint after a check, wrong typed answers become
// mistakes, and a check with everything right marks the lesson.
struct MathPracticeScreen {
    AppModel* vm;
    std::int64_t year;
    std::int64_t id;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
