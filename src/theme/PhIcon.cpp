/*
 * Converts icons to their text names and back through one table. An icon's position in the enum is
 * its index there, so both lists must keep the same order. rawValue indexes the table directly,
 * while phIconFromRawValue searches it and turns the position back into an icon.
 */
#include "theme/PhIcon.h"

namespace qb {

namespace {

// A missing entry still compiles and leaves an empty name at the end, while one too many does not
// compile. gearSix is at position 2 and so reads the third name, "ph-gear-six".
constexpr std::array<std::string_view, phIconCount> rawValues{
    "ph-squares-four",
    "ph-chart-bar",
    "ph-gear-six",
    "ph-magnifying-glass",
    "ph-arrow-left",
    "ph-arrow-up-right",
    "ph-caret-left",
    "ph-caret-right",
    "ph-caret-down",
    "ph-caret-up-down",
    "ph-x",
    "ph-arrow-square-down",
    "ph-check",
    "ph-check-circle",
    "ph-x-circle",
    "ph-warning",
    "ph-lock",
    "ph-radio-button",
    "ph-circle",
    "ph-flag-checkered",
    "ph-trophy",
    "ph-seal-check",
    "ph-medal",
    "ph-sparkle",
    "ph-translate",
    "ph-wifi-high",
    "ph-cpu",
    "ph-book-open-text",
    "ph-users-three",
    "ph-chats-circle",
    "ph-function",
    "ph-lightning",
    "ph-flask",
    "ph-ruler",
    "ph-paint-brush",
    "ph-code",
    "ph-leaf",
    "ph-book-open",
    "ph-books",
    "ph-book-bookmark",
    "ph-text-aa",
    "ph-list-numbers",
    "ph-question",
    "ph-lightbulb",
    "ph-globe-hemisphere-west",
    "ph-text-align-left",
    "ph-terminal",
    "ph-keyboard",
    "ph-play",
    "ph-arrow-counter-clockwise",
    "ph-user-circle",
    "ph-user",
    "ph-user-plus",
    "ph-sign-in",
    "ph-sign-out",
    "ph-arrows-clockwise",
    "ph-apple-logo",
    "ph-google-logo",
    "ph-graduation-cap",
    "ph-target",
    "ph-file-pdf",
    "ph-clock",
    "ph-trash",
    "ph-crown",
    "ph-flame",
    "ph-snowflake",
};

// Relies on the enum having no explicit values, so its cases run from 0 to phIconCount - 1.
constexpr std::array<PhIcon, phIconCount> makeAll() {
    std::array<PhIcon, phIconCount> all{};
    for (std::size_t i = 0; i < phIconCount; ++i) {
        all[i] = static_cast<PhIcon>(i);
    }
    return all;
}

} // namespace

const std::array<PhIcon, phIconCount>& allPhIcons() {
    // Built at compile time and static, so the returned reference stays valid for the whole run.
    static constexpr auto all = makeAll();
    return all;
}

std::string_view rawValue(PhIcon icon) {
    auto index = static_cast<std::size_t>(icon);
    // A value cast from outside the enum gives an empty name; a negative one becomes a huge index
    // and fails the same test.
    return index < phIconCount ? rawValues[index] : std::string_view{};
}

std::optional<PhIcon> phIconFromRawValue(std::string_view raw) {
    for (std::size_t i = 0; i < phIconCount; ++i) {
        if (rawValues[i] == raw) {
            return static_cast<PhIcon>(i);
        }
    }
    return std::nullopt;
}

} // namespace qb
