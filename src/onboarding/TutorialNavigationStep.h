#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The last step: the four places of the app, with the icons of their tabs.
struct TutorialNavigationStep {
    AppModel* vm = nullptr;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
