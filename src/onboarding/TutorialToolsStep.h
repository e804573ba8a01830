#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The fourth step: three study tools and a sample streak week. It only shows things.
struct TutorialToolsStep {
    AppModel* vm = nullptr;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
