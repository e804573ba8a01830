#pragma once

#include "ui/View.h"

#include <string>
#include <vector>

namespace qb {

class AppModel;

// What is new in this build: the first three changelog entries and a button that hides the
// card until another build starts.
struct ChangelogCard {
    AppModel* vm;
    ui::Node body(ui::ViewContext& context) const;
};

// The bullet lines of one changelog entry; entries after the first get a little room above.
struct ChangelogLines {
    int index = 0;
    std::vector<std::string> lines;
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
