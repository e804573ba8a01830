#pragma once

#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace qb {

// Makes a view fill the available width, aligned to the leading edge, padded by 16 points.
ui::Node exerciseContent(ui::Node view);

// Pins the bar built by `content` to the bottom edge of the view, 8 points from its content;
// the view's scrolling content is inset by the bar's height.
ui::Node glassBottomBar(ui::Node view, ui::Node content);

// The scrolling page that holds one exercise under its title. With `header` the subtitle
// heads the page body; without, it goes to the navigation bar.
struct ExercisePage {
    std::string title;
    std::optional<std::string> sub = {};
    bool header = false;
    std::function<ui::Node()> content;

    ui::Node body(ui::ViewContext& context) const;
};

// The action bar of an exercise: optional extra content above a full-width button.
struct BottomAction {
    std::string label;
    std::function<void()> action;
    std::function<ui::Node()> extra;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
