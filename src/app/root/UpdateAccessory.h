#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The slim bar docked above the tab bar while an update is offered, downloading or staged:
// a spinner or the download icon, the state's line, and the install button when offered.
struct UpdateAccessory {
    AppModel* vm;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
