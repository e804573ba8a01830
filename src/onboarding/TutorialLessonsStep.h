#pragma once

#include "ui/State.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <vector>

namespace qb {

class AppModel;

// The third step: two cards on how studying goes, and a demonstration question judged on tap.
// The pick belongs to the sheet, so it survives moving between steps.
struct TutorialLessonsStep {
    AppModel* vm = nullptr;
    ui::Binding<std::optional<int>> selectedOption;
    int correctIdx = 0;
    std::vector<std::string> letters;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
