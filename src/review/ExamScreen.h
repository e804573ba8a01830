#pragma once

#include "ui/View.h"

#include <optional>
#include <string>

namespace qb {

class AppModel;

// The timed mock exam: pick subjects and a length, answer the drawn questions against the
// clock, then read the mark, the score per topic and why each wrong answer was wrong. Leaving
// the screen drops an exam that was not submitted.
struct ExamScreen {
    AppModel* vm;
    // A subject to preselect, by its key; allowed even when the school type leaves it out.
    std::optional<std::string> initialSubjectKey;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
