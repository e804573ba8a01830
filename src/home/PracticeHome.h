#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The root of the practice tab: header, hero, what-is-new card, streak and other cards, the
// study tools, the school set-up prompt, the subject tiles and the subjects still to come.
struct PracticeHome {
    AppModel* vm;
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
