#pragma once

#include "lessons/pdf/StudySheet.h"
#include "platform/PdfCanvas.h"

namespace qb {

// The fixed look of a cheat sheet, the same in light and dark mode: A4 pages in points with
// the origin at the top left.
namespace sheetLayout {

inline constexpr double pageWidth = 595;
inline constexpr double pageHeight = 842;
inline constexpr double margin = 44;
inline constexpr double textWidth = pageWidth - 2 * margin; // 507
inline constexpr double bottomLimit = pageHeight - 56;      // 786
inline constexpr double footerRuleY = pageHeight - 36;      // 806
inline constexpr double footerY = pageHeight - 30;          // 812
inline constexpr double footerHeight = 18;
inline constexpr double footerWidth = textWidth - 40;   // 467
inline constexpr double rightEdge = margin + textWidth; // 551
// A heading never starts this close above the bottom limit.
inline constexpr double headingKeepRoom = 36;

inline constexpr PdfRgb ink{29, 26, 23};
inline constexpr PdfRgb muted{92, 86, 78};
inline constexpr PdfRgb kicker{184, 92, 34};
inline constexpr PdfRgb tipFill{250, 241, 233};
inline constexpr PdfRgb rule{225, 218, 208};

// The display face of titles and headings, used when it is installed.
inline constexpr const char* displayFamily = "Georgia";

} // namespace sheetLayout

// Draws the sheet on the canvas, beginning its first page and ending with the last page's
// footer; the canvas is not finished. Returns the number of pages begun.
int drawStudySheet(const StudySheet& sheet, PdfCanvas& canvas);

} // namespace qb
