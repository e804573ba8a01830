#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The home's tiles of the study tools that belong to no one subject: the videos, the mock
// exam and the recorded mistakes with their count. Each pushes its route on the practice path.
struct StudyToolsStrip {
    AppModel* vm;
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
