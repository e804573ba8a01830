#pragma once

#include "core/study/SmartExplanation.h"
#include "ui/View.h"

namespace qb {

class AppModel;

// The card that says why an answer is right: the question's own explanation, the lesson
// slide it comes from with its tip, and the slide's lines that fit best. An explanation with
// nothing to say (a source title at most) draws nothing.
struct SmartExplainCard {
    AppModel* vm;
    SmartExplanation explanation;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
