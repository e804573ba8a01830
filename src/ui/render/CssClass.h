/*
 * Holds one list of CSS classes and expands it twice with the preprocessor: once into the
 * enumerators of CssClass and once into the rows of cssClassTable. Because both come from the same
 * rows in the same order, a class's numeric value is also its index in the table, and cssName
 * turns a value into page text by one array access. The asserts stop a build whose table has
 * another length than the enum or gives two classes one name. To add, rename or drop a class,
 * change its row; the enum and the table follow.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The renderer's CSS vocabulary: every class it puts on an element, by a name that says what
// the class means. The class names are short because every element of every page carries them;
// this table is their one reference. The style sheet (resources/web/app.css) points here, and
// the browser tests take their classes from tests/e2e/cssClasses.mjs, which a unit test keeps
// equal to this table (and every class of the sheet to this table or the page script's own).
//
// One row a class: X(enumerator, the class on the page, what an element with it is or does).
#define QB_CSS_CLASSES(X)                                                                          \
    X(app, "app", "the window's root: the content and the sheets over it")                         \
    X(main, "main", "the content area under the sheets")                                           \
    X(layers, "layers", "holds the sheets, alerts and dialogs")                                    \
    X(column, "v", "a vertical stack: a flex column")                                              \
    X(row, "h", "a horizontal stack: a flex row")                                                  \
    X(layered, "z", "a stack of views on top of each other: one grid cell")                        \
    X(flow, "flow", "views in a row that wraps onto further lines")                                \
    X(grid, "grid", "a grid of columns")                                                           \
    X(group, "grp", "a group with modifiers: its views lay out as its parent's")                   \
    X(phrasingBlock, "blk", "a box inside a button: a span laid out as a block")                   \
    X(frame, "fr", "a wrapper that places its view inside a frame")                                \
    X(positioned, "rel", "positioned: holds a border, a view behind or over it")                   \
    X(spacer, "sp", "a spacer: takes the free space along its stack")                              \
    X(divider, "dv", "a divider: a hairline across its stack")                                     \
    X(negativeSpacing, "ng", "a stack whose views overlap (negative spacing, by margin)")          \
    X(shape, "shp", "a shape: fills the space offered")                                            \
    X(image, "img", "an image or icon")                                                            \
    X(canvas, "cv", "a drawing (SVG): fills the space offered")                                    \
    X(geometryReader, "geo", "a view that reads its size: fills the space")                        \
    X(fillsWidth, "fw", "takes all the width offered")                                             \
    X(fillsHeight, "fh", "takes all the height offered")                                           \
    X(shrinksToScroll, "shr",                                                                      \
      "its height comes from a view that scrolls: may shrink to any height")                       \
    X(fixedWidth, "fxw", "a frame with a width of its own")                                        \
    X(fixedHeight, "fxh", "a frame with a height of its own")                                      \
    X(idealWidth, "idw", "keeps its ideal width (fixed size, or holds fixed sizes alone)")         \
    X(idealHeight, "idh", "keeps its ideal height (fixed size, or holds fixed sizes alone)")       \
    X(shrinksFirst, "shf", "as tall as its content; gives way first where its column lacks room")  \
    X(holdsShrinking, "shh", "holds a view that shrinks first: shrinks with it")                   \
    X(keepsWords, "kw", "holds text and nothing that narrows: keeps its longest word in a row")    \
    X(text, "t", "a text")                                                                         \
    X(oneLine, "l1", "a text on one line, cut with an ellipsis")                                   \
    X(lineClamp, "lc", "a text cut after a number of lines")                                       \
    X(figure, "fig", "a short text with a number: never breaks")                                   \
    X(breaksAnywhere, "brk", "a text with a word too long for a label: breaks anywhere")           \
    X(templateIcon, "tpl", "an icon drawn in the current colour")                                  \
    X(picture, "pic", "an image drawn in its own colours")                                         \
    X(fontSizedIcon, "em", "an icon as large as its font")                                         \
    X(innerBorder, "bd", "a border drawn inside the view's edge")                                  \
    X(dashedStroke, "dash", "the SVG that draws a dashed or gradient stroke")                      \
    X(backgroundView, "bgv", "a view behind a view")                                               \
    X(overlayView, "ovv", "a view over a view")                                                    \
    X(passesTaps, "pass", "an overlaid shape that taps pass through")                              \
    X(rollingNumber, "qb-num", "a number whose changed digits roll while its change animates")     \
    X(verticalScroll, "sv", "a view that scrolls vertically")                                      \
    X(horizontalScroll, "sh", "a view that scrolls horizontally")                                  \
    X(noIndicators, "noind", "a scrolling view without scroll bars")                               \
    X(list, "list", "a list: scrolls")                                                             \
    X(plainList, "plain", "a list whose rows run edge to edge")                                    \
    X(insetList, "inset", "a list of rounded, inset sections")                                     \
    X(listSection, "lsec", "a list's section")                                                     \
    X(listHeader, "lhdr", "a list section's header")                                               \
    X(listRows, "lrows", "a list section's rows")                                                  \
    X(listRow, "lrow", "a list row")                                                               \
    X(firstRow, "first", "a list's first row: no separator above it")                              \
    X(disabledRow, "dis", "a disabled list row")                                                   \
    X(noSeparator, "nosep", "a list row without a separator")                                      \
    X(button, "btn", "a button")                                                                   \
    X(destructive, "destr", "a destructive button")                                                \
    X(cancel, "cancel", "an alert's cancel button")                                                \
    X(textField, "tf", "a text field or editor")                                                   \
    X(editor, "ml", "a text editor of many lines")                                                 \
    X(growingField, "grow", "a field that grows with its lines up to a limit")                     \
    X(fieldBox, "fld", "the wrapper that carries a field's box modifiers")                         \
    X(toggle, "tog", "a toggle")                                                                   \
    X(toggleOn, "on", "a toggle that is on")                                                       \
    X(toggleLabel, "tog-l", "a toggle's label")                                                    \
    X(toggleSwitch, "tog-s", "a toggle's switch")                                                  \
    X(slider, "sl", "a slider")                                                                    \
    X(segmented, "seg", "a segmented picker")                                                      \
    X(segment, "segb", "a segmented picker's option")                                              \
    X(selected, "sel", "the selected option or tab")                                               \
    X(spinner, "spin", "a progress view without a fraction: spins")                                \
    X(progressBar, "pbar", "a progress bar")                                                       \
    X(link, "lnk", "a link")                                                                       \
    X(tabView, "tabs", "a tab view")                                                               \
    X(tabBarHidden, "nobar", "a tab view whose bar is hidden")                                     \
    X(tabContent, "tabc", "the selected tab's content")                                            \
    X(tabAccessory, "tabacc", "the accessory above the tab bar")                                   \
    X(tabBar, "tabbar", "the tab bar (a sidebar in a wide window)")                                \
    X(tab, "tab", "a tab in the tab bar")                                                          \
    X(tabTitle, "tabt", "a tab's label")                                                           \
    X(navigationStack, "nav", "a navigation stack")                                                \
    X(navigationBar, "navbar", "a navigation stack's bar")                                         \
    X(largeTitle, "large", "a navigation bar with a large title")                                  \
    X(barLeading, "nb-l", "the bar's leading items")                                               \
    X(barTrailing, "nb-r", "the bar's trailing items")                                             \
    X(barTitles, "nb-t", "the bar's title and subtitle")                                           \
    X(barTitle, "nb-title", "the bar's title: the page's heading")                                 \
    X(barInlineTitle, "nb-inl", "the inline title a large title collapses to")                     \
    X(barSubtitle, "nb-sub", "the bar's subtitle")                                                 \
    X(backButton, "nb-back", "the bar's back button")                                              \
    X(page, "page", "the navigation stack's page")                                                 \
    X(pager, "pager", "a paged view: one page at a time")                                          \
    X(safeAreaBar, "sab", "a view with a bar pinned to a safe-area edge")                          \
    X(topEdge, "top", "a pinned bar at the top edge")                                              \
    X(safeAreaBarContent, "sab-b", "the pinned bar itself")                                        \
    X(presentationLayer, "layer", "a sheet's, alert's or dialog's layer over the window")          \
    X(sheetLayer, "shl", "a sheet's layer")                                                        \
    X(scrim, "scrim", "the dimmed window under a presentation")                                    \
    X(sheet, "sheet", "a sheet")                                                                   \
    X(grabber, "grab", "a sheet's drag indicator")                                                 \
    X(sheetBody, "sbody", "a sheet's content")                                                     \
    X(alertLayer, "all", "an alert's layer: centres the alert")                                    \
    X(alert, "alert", "an alert")                                                                  \
    X(confirmationLayer, "cdl", "a confirmation dialog's layer: holds it at the bottom")           \
    X(confirmation, "cd", "a confirmation dialog")                                                 \
    X(alertTitle, "al-t", "an alert's title")                                                      \
    X(alertMessage, "al-m", "an alert's message")                                                  \
    X(alertButtons, "al-b", "an alert's buttons")                                                  \
    X(alertButton, "ab", "an alert's button")

namespace qb::ui {

// The values run from 0 in the order of the list: app is 0, main 1, layers 2, column 3. Moving a
// row renumbers others, which code that goes by enumerator does not notice, though a number stored
// elsewhere would change its meaning. One byte holds the values, so the list can grow to 255 rows;
// with 256, count would no longer fit and the enum would not compile.
enum class CssClass : std::uint8_t {
// Keeps the first argument of a row and drops the other two, so the row for column leaves just its
// enumerator and a comma. The helper is undefined again after its one use and does not reach the
// files that include this header; QB_CSS_CLASSES itself stays defined.
#define QB_CSS_ENUMERATOR(id, name, meaning) id,
    // The expansion ends in a comma, which is why count can follow it directly and gets the number
    // of rows as its value.
    QB_CSS_CLASSES(QB_CSS_ENUMERATOR)
#undef QB_CSS_ENUMERATOR
        count // not a class: the number of classes
};

// One row of the table, filled by position from the braces in QB_CSS_ENTRY. The last three fields
// have the same type, so swapping two of them here, or two values there, would still compile while
// mixing up their texts. The views point at string literals, which live as long as the program, so
// an entry owns nothing and is cheap to copy.
struct CssClassEntry {
    // Equal to the entry's index in the table. cssName relies on that order and does not read this
    // field, which is there for code that walks the table and needs a row's value.
    CssClass id;
    // Made from the enumerator by the # operator, so renaming an enumerator changes its key too:
    // the row for column has the key column and the name v.
    std::string_view key;     // the enumerator's name, as the browser tests' list has it
    // Must differ from the name of each other row, which namesDiffer checks, and must hold no
    // space: CssClassList::appendNames joins names with spaces, so a name with one inside would
    // reach the page as two classes.
    std::string_view name;    // the class as the page has it
    std::string_view meaning; // what an element with the class is or does
};

// In the order of the enum, so that a class's entry is found by its value.
inline constexpr std::array cssClassTable{
#define QB_CSS_ENTRY(id, name, meaning) CssClassEntry{CssClass::id, #id, name, meaning},
    QB_CSS_CLASSES(QB_CSS_ENTRY)
#undef QB_CSS_ENTRY
};
// The array takes its length from the number of entries and count its value from the number of
// enumerators, so a row written by hand into just one of them stops the build here. The order is
// not compared: it follows from the shared list, and entries in another order would pass this
// check while cssName returned wrong names.
static_assert(cssClassTable.size() == static_cast<std::size_t>(CssClass::count));

namespace css_detail {
// Compares the names pair by pair and stops at the first two that are equal. It runs inside the
// static_assert below, so its quadratic cost falls on compiling and not on the running program.
// The comparison is exact: tab and tabs count as different, and so would names that differ in case
// alone.
constexpr bool namesDiffer() {
    for (std::size_t i = 0; i < cssClassTable.size(); ++i) {
        // Starting after i keeps an entry from being compared with itself, which would always
        // report a clash, and visits each pair once: with three entries the pairs are 0-1, 0-2 and
        // 1-2.
        for (std::size_t j = i + 1; j < cssClassTable.size(); ++j) {
            // Keys need no such check: they are made from the enumerators, and two equal
            // enumerators already fail to compile in the enum.
            if (cssClassTable[i].name == cssClassTable[j].name)
                return false;
        }
    }
    return true;
}
} // namespace css_detail
// Two values with one name would be different to CssClassList, which compares values, yet the same
// to the browser: an element with either would take the style rules meant for both.
static_assert(css_detail::namesDiffer(), "two classes with one name");

// The argument must be a class of the list: count is the table's length, so passing it would read
// one past the last entry. The view returned points at a string literal, so it stays valid for the
// whole run and needs no copy. For example, CssClass::row has the value 4, and entry 4 gives h.
constexpr std::string_view cssName(CssClass c) {
    return cssClassTable[static_cast<std::size_t>(c)].name;
}

} // namespace qb::ui
