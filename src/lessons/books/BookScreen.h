#pragma once

#include "ui/View.h"

#include <string>

namespace qb {

class AppModel;

// The page of one book of the reading list: genre and a study hint, practice cards for the
// book's narrated video, quiz and plot exercise (each with its done mark), the study notes as
// cards, and a toolbar button that exports the notes as a PDF cheat sheet. Empty when the
// content has no book with that id.
struct BookScreen {
    AppModel* vm;
    std::string id;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
