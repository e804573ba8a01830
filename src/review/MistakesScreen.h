#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// Every recorded wrong answer, filtered by subject, and a drill of up to ten of them: a right
// answer fixes the mistake, a wrong one counts it again, and each check shows why the right
// answer is right.
struct MistakesScreen {
    AppModel* vm;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
