#pragma once

#include "ui/View.h"

#include <functional>
#include <string>
#include <vector>

namespace qb {

// A screen that holds the place of one built by its own feature area: a translated title and
// the few actions through which the rest of the app reaches its neighbours. Each is replaced
// by the real screen when that lands.
struct StandInScreen {
    struct Action {
        std::string label;
        std::function<void()> run;
    };

    std::string title;
    std::string subtitle = {};
    std::vector<Action> actions = {};
    // Real pieces of the screen that have landed, shown above the actions.
    std::vector<ui::Node> cards = {};
    // Shown in a sheet: the title bar holds the close action.
    std::function<void()> close = {};
    std::string closeLabel = {};

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
