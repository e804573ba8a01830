#pragma once

#include "ui/View.h"

#include <string>

namespace qb {

class AppModel;

// The quiz of a reading-list book: one question at a time, answered with one tap and explained
// at once, a running score, and the result, which marks the book's quiz done whatever the
// score. Wrong answers are filed as mistakes of Czech literature. Nothing for an unknown book.
struct LitQuizScreen {
    AppModel* vm;
    std::string id;

    ui::Node body(ui::ViewContext& context) const;
};

// The plot of a reading-list book as sentences to assemble; completing it marks the book's
// plot done. Nothing for an unknown book.
struct PlotScreen {
    AppModel* vm;
    std::string id;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
