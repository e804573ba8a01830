#pragma once

#include "model/AppTab.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <string_view>

namespace qb {

class AppModel;

// The frame around every screen: the four tabs with their navigation stacks in the theme of
// the colour mode, the update bar above the tab bar, and the six sheets the model's fields
// open. When it first comes on screen it checks for an update and syncs the account, both
// silently.
struct NativeRoot {
    AppModel* vm;

    ui::Node body(ui::ViewContext& context) const;
};

// The tab's value as the tab view's selection holds it, and back.
std::string_view tabValue(AppTab tab);
std::optional<AppTab> tabFromValue(std::string_view value);

} // namespace qb
