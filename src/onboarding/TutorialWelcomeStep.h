#pragma once

#include "ui/View.h"

#include <string>

namespace qb {

class AppModel;

// The first step: a greeting hero and the choice of interface language and colour mode, which
// apply to the whole app at once and are saved.
struct TutorialWelcomeStep {
    AppModel* vm = nullptr;

    ui::Node body(ui::ViewContext& context) const;
};

// One figure tile of the greeting hero.
struct TutorialHeroStat {
    std::string value;
    std::string label;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
