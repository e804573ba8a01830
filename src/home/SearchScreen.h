#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The root of the search tab: a search bar above every page of the index whose words hold the
// typed query. The query lives on in the model, so it survives a switch of tabs.
struct SearchScreen {
    AppModel* vm;
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
