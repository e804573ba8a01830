#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The second step: one card per school type of the content, and a preview of the subjects the
// chosen type opens.
struct TutorialSchoolStep {
    AppModel* vm = nullptr;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
