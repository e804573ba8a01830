#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qb::ui {

// The icon sprite's SVG document, made of the icons' own files: each icon whole, in a cell of
// its own size, the cells one under another with room between them, and over each cell a view
// named like the icon, so that "sprite.svg#NAME" draws that icon alone, exactly as its file
// would. `readIcon` gives an icon's file, or nothing; an icon whose file is missing or has no
// viewBox is left out (its view then draws nothing, as its file would have been missing).
std::string
iconSpriteSvg(std::span<const std::string_view> names,
              const std::function<std::optional<std::string>(std::string_view)>& readIcon);

} // namespace qb::ui
