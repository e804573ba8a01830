#pragma once

#include "ui/View.h"

namespace qb {

class AppModel;

// The reading list: a progress line of the books done, then one row per book with its done
// mark, the work and its author taken apart from the title, and the genre. A row opens the
// book's page.
struct BookListScreen {
    AppModel* vm;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
