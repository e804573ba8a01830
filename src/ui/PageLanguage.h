#pragma once

#include <string>

namespace qb::ui {

// The language the window's texts are in (a code such as "cs"), for screen readers and
// hyphenation. The root view sets it as it builds; the page carries it on <html lang>.
void setPageLanguage(std::string code);
const std::string& pageLanguage();

// The word in that language a back button is named by when the page it returns to has no
// title of its own ("Back" until the root sets one).
void setBackButtonName(std::string name);
const std::string& backButtonName();

} // namespace qb::ui
