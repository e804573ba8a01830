#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qb::ui {

// Icons drawn from one sprite: the page fetches and reads one image for all of them, instead of
// a file per icon (a screen shows thirty or more, each a request and a document of its own).
// The sprite holds the Phosphor icons the program's views name (a unit test finds every name
// written in the sources in it); any other asset is drawn from a file of its own, as before.

// Where the shell serves the sprite. Each icon in it is a view named like the asset:
// /icons.svg#ph-lock.
inline constexpr std::string_view iconSpritePath = "/icons.svg";

// The sprite's icons, sorted.
std::span<const std::string_view> spriteIcons();
bool isSpriteIcon(std::string_view asset);

// The address CSS draws a valid asset from: its view in the sprite, else its own file
// (/assets/NAME.svg).
std::string assetAddress(std::string_view asset);

} // namespace qb::ui
