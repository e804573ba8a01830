#include "ui/IconSprite.h"

#include <algorithm>
#include <array>

namespace qb::ui {

namespace {

constexpr auto icons = std::to_array<std::string_view>({
    "ph-apple-logo",
    "ph-arrow-counter-clockwise",
    "ph-arrow-left",
    "ph-arrow-square-down",
    "ph-arrow-up-right",
    "ph-arrows-clockwise",
    "ph-book-bookmark",
    "ph-book-open",
    "ph-book-open-text",
    "ph-books",
    "ph-caret-down",
    "ph-caret-left",
    "ph-caret-right",
    "ph-caret-up",
    "ph-caret-up-down",
    "ph-chart-bar",
    "ph-chats-circle",
    "ph-check",
    "ph-check-circle",
    "ph-circle",
    "ph-clock",
    "ph-code",
    "ph-cpu",
    "ph-crown",
    "ph-file-pdf",
    "ph-flag-checkered",
    "ph-flame",
    "ph-flask",
    "ph-function",
    "ph-gear-six",
    "ph-globe-hemisphere-west",
    "ph-google-logo",
    "ph-graduation-cap",
    "ph-headphones",
    "ph-keyboard",
    "ph-leaf",
    "ph-lightbulb",
    "ph-lightning",
    "ph-list-numbers",
    "ph-lock",
    "ph-magnifying-glass",
    "ph-medal",
    "ph-paint-brush",
    "ph-pause",
    "ph-play",
    "ph-question",
    "ph-radio-button",
    "ph-ruler",
    "ph-seal-check",
    "ph-sign-in",
    "ph-sign-out",
    "ph-snowflake",
    "ph-sparkle",
    "ph-speaker-high",
    "ph-speaker-low",
    "ph-speaker-slash",
    "ph-squares-four",
    "ph-target",
    "ph-terminal",
    "ph-text-aa",
    "ph-text-align-left",
    "ph-translate",
    "ph-trash",
    "ph-trophy",
    "ph-user",
    "ph-user-circle",
    "ph-user-plus",
    "ph-users-three",
    "ph-warning",
    "ph-warning-circle",
    "ph-waveform",
    "ph-wifi-high",
    "ph-x",
    "ph-x-circle",
});
// Looked up by binary search on every icon drawn.
static_assert(std::ranges::is_sorted(icons));

} // namespace

std::span<const std::string_view> spriteIcons() {
    return icons;
}

bool isSpriteIcon(std::string_view asset) {
    return std::binary_search(icons.begin(), icons.end(), asset);
}

std::string assetAddress(std::string_view asset) {
    if (isSpriteIcon(asset))
        return std::string(iconSpritePath) + "#" + std::string(asset);
    return "/assets/" + std::string(asset) + ".svg";
}

} // namespace qb::ui
