#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The capsule that names the learner's school type and opens the school picker.
struct SchoolTypePill {
    AppModel* vm;
    ui::Node body(ui::ViewContext& context) const;
};

// The first-run card of the practice home: one chip per school type, a dismiss button and a
// way into the picker's own subject choice.
struct SchoolSetupCard {
    AppModel* vm;
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
