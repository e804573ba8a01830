#pragma once

#include "theme/Accent.h"
#include "theme/Palette.h"
#include "theme/PhIcon.h"
#include "ui/View.h"

#include <string>

namespace qb {

// A card of one badge icon in the given accent, a title and a short explanation.
struct TutorialInfoRowCard {
    PhIcon symbol;
    std::string title;
    std::string bodyText;
    Accent accent;

    ui::Node body(ui::ViewContext& context) const;
};

// The badge and the two texts of an info row, without a card: the tools step's week card
// heads itself the same way.
ui::Node tutorialInfoRow(ui::Node badge, const std::string& title, const std::string& bodyText,
                         const Palette& palette);

} // namespace qb
