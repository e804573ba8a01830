#pragma once

#include "ui/Node.h"

namespace qb {

class AppModel;

// Every narrated video of the learner's subjects and the reading list as cards, with how many
// were watched and filter chips (all, books, one subject). A card opens its video in the
// player sheet. The filter starts at "all" whenever the screen is shown afresh.
struct VideoHubScreen {
    AppModel* vm;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
