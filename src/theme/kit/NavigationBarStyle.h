#pragma once

namespace qb {

// Gives every navigation bar the display face for its titles when the font files are there;
// without them the bars keep the system font. Called once before the window is shown.
void styleNavigationBars();

} // namespace qb
