#pragma once

#include <string>

namespace qb::ui {

// The language the window's texts are in (a code such as "cs"), for screen readers and
// hyphenation. The root view sets it as it builds; the page carries it on <html lang>.
void setPageLanguage(std::string code);
const std::string& pageLanguage();

} // namespace qb::ui
