#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The first-run tutorial sheet: a header with the step counter and ways out, one capsule per
// step, the current step in a scroll area and a footer with back, next and finish. Closing it
// in any way marks the tutorial seen, so it never opens by itself again.
struct OnboardingModalView {
    AppModel* vm = nullptr;
    int totalSteps = 5;

    ui::Node body(ui::ViewContext& context) const;
};

// Marks the tutorial seen and closes it. Nothing else: no tick, no sync.
void finishTutorial(AppModel& vm);

} // namespace qb
