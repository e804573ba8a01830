#pragma once

#include "core/content/J.h"
#include "theme/PhIcon.h"
#include "ui/View.h"

#include <string>

namespace qb {

// A tappable practice card of a book's page: a filled icon badge, title and subtitle, and a
// done mark or a chevron. The caller makes it a button.
struct BookActionCard {
    std::string title;
    std::string subtitle;
    PhIcon icon;
    bool done = false;
    std::string doneLabel;

    ui::Node body(ui::ViewContext& context) const;
};

// One study note: its icon and title over its lines as bullets.
struct BookNoteCard {
    J note;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
