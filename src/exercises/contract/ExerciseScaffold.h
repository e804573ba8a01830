#pragma once

#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace qb {

class AppModel;

// The page of an exercise: the kind's content in a scrolling page under its title, and a bottom
// bar with the action button and, above it, the feedback of the last check. The button is
// never disabled; the feedback line scales in from its leading edge as it appears.
struct ExerciseScaffold {
    AppModel* vm = nullptr;
    std::string title;
    std::optional<std::string> sub = {};
    std::string action;
    std::function<void()> onAction;
    std::string feedback;
    std::string kind;
    bool header = true;
    std::function<ui::Node()> content;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
