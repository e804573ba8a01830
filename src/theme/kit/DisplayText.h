#pragma once

#include "theme/DisplayFonts.h"
#include "ui/Font.h"
#include "ui/Node.h"

#include <optional>
#include <utility>

namespace qb {

// The display face shared by every screen; its files are looked up among the served assets.
DisplayFonts& sharedDisplayFonts();

// The display face at `size` points, scaled with the learner's text size like `relativeTo`:
// upright bold or italic black with lining figures, or the system serif in the same weight
// when the font files are missing.
ui::Font displayFont(DisplayFonts& fonts, double size, ui::TextStyle relativeTo, bool italic);

// The large and inline navigation-bar title fonts (32 points like the large title, 18 like the
// headline), or nothing when the font files are missing and the bars keep the system font.
std::optional<std::pair<ui::Font, ui::Font>> navigationTitleFonts(DisplayFonts& fonts);

// A view's text in the upright display face.
ui::Node display(ui::Node view, double size, ui::TextStyle relativeTo);
// A view's text in the italic display face.
ui::Node displayItalic(ui::Node view, double size, ui::TextStyle relativeTo);

} // namespace qb
