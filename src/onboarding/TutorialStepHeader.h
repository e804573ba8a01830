#pragma once

#include "ui/View.h"

#include <string>

namespace qb {

// The three-line heading of a tutorial step: kicker, title and subtitle, texts as given.
struct TutorialStepHeader {
    std::string kicker;
    std::string title;
    std::string subtitle;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
