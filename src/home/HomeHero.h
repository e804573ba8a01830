#pragma once

#include "core/stores/ProgressSummary.h"
#include "theme/kit/IndexVisuals.h"
#include "ui/View.h"

#include <vector>

namespace qb {

class AppModel;

// The greeting card at the top of the practice home: welcome lines, the overall per cent with
// the exercise count, one spectrum segment per open subject and a way back into the tutorial.
struct HomeHero {
    AppModel* vm;
    ProgressSum sum;
    std::vector<SpectrumBarPart> parts;
    ui::Node body(ui::ViewContext& context) const;
};

// The lines of a multi-line title: split at line breaks, empty lines dropped.
std::vector<std::string> headlineLines(std::string_view text);

} // namespace qb
