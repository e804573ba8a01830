#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The sheet in which the learner picks a school type or builds an own set of subjects. Every
// tap applies at once; closing only clears the model's flag.
struct SchoolPickerModalView {
    AppModel* vm;
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
