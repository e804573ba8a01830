/*
 * Pins the icon enum to its string names in both directions. The table repeats each case by hand
 * in declaration order, and the tests walk it beside allPhIcons to check order, name and reverse
 * lookup together. Adding, removing or moving an icon therefore means changing the table at the
 * same position. A second test checks that the reverse lookup accepts nothing but the exact
 * string.
 */
#include "theme/PhIcon.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// One expected pair. Its position in the table matters too, since it is compared by index with the
// list from allPhIcons.
struct Row {
    PhIcon icon;
    const char* raw;
};

// Every case in declaration order with its raw value.
constexpr Row table[] = {
    {PhIcon::squaresFour, "ph-squares-four"},
    {PhIcon::chartBar, "ph-chart-bar"},
    {PhIcon::gearSix, "ph-gear-six"},
    {PhIcon::magnifyingGlass, "ph-magnifying-glass"},
    {PhIcon::arrowLeft, "ph-arrow-left"},
    {PhIcon::arrowUpRight, "ph-arrow-up-right"},
    {PhIcon::caretLeft, "ph-caret-left"},
    {PhIcon::caretRight, "ph-caret-right"},
    {PhIcon::caretDown, "ph-caret-down"},
    {PhIcon::caretUpDown, "ph-caret-up-down"},
    {PhIcon::x, "ph-x"},
    {PhIcon::arrowSquareDown, "ph-arrow-square-down"},
    {PhIcon::check, "ph-check"},
    {PhIcon::checkCircle, "ph-check-circle"},
    {PhIcon::xCircle, "ph-x-circle"},
    {PhIcon::warning, "ph-warning"},
    {PhIcon::lock, "ph-lock"},
    {PhIcon::radioButton, "ph-radio-button"},
    {PhIcon::circle, "ph-circle"},
    {PhIcon::flagCheckered, "ph-flag-checkered"},
    {PhIcon::trophy, "ph-trophy"},
    {PhIcon::sealCheck, "ph-seal-check"},
    {PhIcon::medal, "ph-medal"},
    {PhIcon::sparkle, "ph-sparkle"},
    {PhIcon::translate, "ph-translate"},
    {PhIcon::wifiHigh, "ph-wifi-high"},
    {PhIcon::cpu, "ph-cpu"},
    {PhIcon::bookOpenText, "ph-book-open-text"},
    {PhIcon::usersThree, "ph-users-three"},
    {PhIcon::chatsCircle, "ph-chats-circle"},
    {PhIcon::function, "ph-function"},
    {PhIcon::lightning, "ph-lightning"},
    {PhIcon::flask, "ph-flask"},
    {PhIcon::ruler, "ph-ruler"},
    {PhIcon::paintBrush, "ph-paint-brush"},
    {PhIcon::code, "ph-code"},
    {PhIcon::leaf, "ph-leaf"},
    {PhIcon::bookOpen, "ph-book-open"},
    {PhIcon::books, "ph-books"},
    {PhIcon::bookBookmark, "ph-book-bookmark"},
    {PhIcon::textAa, "ph-text-aa"},
    {PhIcon::listNumbers, "ph-list-numbers"},
    {PhIcon::question, "ph-question"},
    {PhIcon::lightbulb, "ph-lightbulb"},
    {PhIcon::globeHemisphereWest, "ph-globe-hemisphere-west"},
    {PhIcon::textAlignLeft, "ph-text-align-left"},
    {PhIcon::terminal, "ph-terminal"},
    {PhIcon::keyboard, "ph-keyboard"},
    {PhIcon::play, "ph-play"},
    {PhIcon::arrowCounterClockwise, "ph-arrow-counter-clockwise"},
    {PhIcon::userCircle, "ph-user-circle"},
    {PhIcon::user, "ph-user"},
    {PhIcon::userPlus, "ph-user-plus"},
    {PhIcon::signIn, "ph-sign-in"},
    {PhIcon::signOut, "ph-sign-out"},
    {PhIcon::arrowsClockwise, "ph-arrows-clockwise"},
    {PhIcon::appleLogo, "ph-apple-logo"},
    {PhIcon::googleLogo, "ph-google-logo"},
    {PhIcon::graduationCap, "ph-graduation-cap"},
    {PhIcon::target, "ph-target"},
    {PhIcon::filePdf, "ph-file-pdf"},
    {PhIcon::clock, "ph-clock"},
    {PhIcon::trash, "ph-trash"},
    {PhIcon::crown, "ph-crown"},
    {PhIcon::flame, "ph-flame"},
    {PhIcon::snowflake, "ph-snowflake"},
};

TEST(PhIcon, CasesInOrderWithTheirRawValues) {
    const auto& all = allPhIcons();
    // This has to stop the test on a mismatch: the loop below runs to all.size() and would read
    // past the end of the table if the list were longer. It also catches an icon that was added
    // without a row.
    ASSERT_EQ(std::size(table), all.size());
    // Each index is checked three ways: the case at that position, its name, and the way back from
    // the name. Index 0 must give squaresFour, "ph-squares-four", and squaresFour again.
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i], table[i].icon) << i;
        EXPECT_EQ(rawValue(all[i]), table[i].raw) << i;
        EXPECT_EQ(phIconFromRawValue(table[i].raw), table[i].icon) << table[i].raw;
    }
}

TEST(PhIcon, OnlyTheExactRawValueNamesACase) {
    EXPECT_EQ(phIconFromRawValue("ph-lock"), PhIcon::lock);
    // "ph-x" is also the beginning of "ph-x-circle", so this shows that the whole string is
    // compared and not just a prefix.
    EXPECT_EQ(phIconFromRawValue("ph-x"), PhIcon::x);
    // Near misses: wrong case, missing prefix, prefix alone, empty text, a trailing space, and the
    // enum spelling with and without the prefix. Each must give an empty result and not some
    // default icon.
    for (const char* text :
         {"ph-Lock", "PH-LOCK", "lock", "", "ph-", "ph-lock ", "arrowLeft", "ph-arrowLeft"}) {
        EXPECT_FALSE(phIconFromRawValue(text)) << text;
    }
}

} // namespace
} // namespace qb
