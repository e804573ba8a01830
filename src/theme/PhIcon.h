#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qb {

// The icon vocabulary: Phosphor line icons, each named "ph-" and its words in kebab case.
enum class PhIcon {
    squaresFour,
    chartBar,
    gearSix,
    magnifyingGlass,
    arrowLeft,
    arrowUpRight,
    caretLeft,
    caretRight,
    caretDown,
    caretUpDown,
    x,
    arrowSquareDown,
    check,
    checkCircle,
    xCircle,
    warning,
    lock,
    radioButton,
    circle,
    flagCheckered,
    trophy,
    sealCheck,
    medal,
    sparkle,
    translate,
    wifiHigh,
    cpu,
    bookOpenText,
    usersThree,
    chatsCircle,
    function,
    lightning,
    flask,
    ruler,
    paintBrush,
    code,
    leaf,
    bookOpen,
    books,
    bookBookmark,
    textAa,
    listNumbers,
    question,
    lightbulb,
    globeHemisphereWest,
    textAlignLeft,
    terminal,
    keyboard,
    play,
    arrowCounterClockwise,
    userCircle,
    user,
    userPlus,
    signIn,
    signOut,
    arrowsClockwise,
    appleLogo,
    googleLogo,
    graduationCap,
    target,
    filePdf,
    clock,
    trash,
    crown,
    flame,
    snowflake,
};

inline constexpr std::size_t phIconCount = 66;

// Every case in declaration order.
const std::array<PhIcon, phIconCount>& allPhIcons();

// "ph-" followed by the case name in lower-case words joined by hyphens.
std::string_view rawValue(PhIcon icon);

// The case whose raw value is exactly `raw`.
std::optional<PhIcon> phIconFromRawValue(std::string_view raw);

} // namespace qb
