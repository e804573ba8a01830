#pragma once

#include "core/content/Content.h"
#include "core/study/SmartExplanation.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace qb {

class AppModel;

// Under a wrongly answered question: a button that opens the explanation of the right answer
// and one that asks the study assistant about the question. Without slides or notes of its
// own the explanation draws on every slide of the question's subject.
struct ExplainMistakeSection {
    AppModel* vm;
    std::string prompt;
    std::string correctText;
    std::optional<std::string> explicitExpl;
    std::optional<std::string> subjectKey;
    JList slides;
    JList notes;

    ui::Node body(ui::ViewContext& context) const;

private:
    // Worked out each time the open section is drawn.
    SmartExplanation computedExplanation() const;
};

} // namespace qb
