/*
 * Draws one slide as a leading-aligned column: heading, tip box, then numbered rows. SlideBody
 * reads the texts out of the slide's JSON and hands the lines through studyPoints to SlideLines,
 * which only lays out finished points. Colours come from the palette and accent in the
 * environment, so neither view takes a theme as a field.
 */
#include "lessons/slides/SlideBody.h"

#include "theme/kit/DisplayText.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

namespace qb {

namespace {

// Shared by both views: takes the full width on offer and keeps the content at the leading edge,
// so a short text still fills its row or box.
const ui::FrameSpec slideFullWidth{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading};

} // namespace

ui::Node SlideBody::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = context.env<AccentKey>();
    std::vector<ui::Node> parts;
    parts.push_back(
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                   kicker(ui::Text(slide.str("kicker"))).foregroundColor(uiColor(accent.text)),
                   display(ui::Text(slide.str("title")), 28, ui::TextStyle::title)
                       .foregroundColor(uiColor(palette.ink))
                       .fixedSize(false, true)));
    // The box exists only when the slide has a tip; otherwise no part is added, and the column's
    // spacing leaves no gap for it.
    if (const auto tip = slide.strOrNull("tip")) {
        parts.push_back(ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = 12},
                                   ui::Node(PhIconView{PhIcon::lightbulb, 18})
                                       .foregroundColor(uiColor(accent.text))
                                       .padding(ui::Edges::top, 2),
                                   ui::Text(*tip)
                                       .font(ui::Font::system(ui::TextStyle::subheadline))
                                       .foregroundColor(uiColor(palette.ink))
                                       .fixedSize(false, true)
                                       .frame(slideFullWidth))
                            .padding(16)
                            .frame(slideFullWidth)
                            .background(ui::RoundedRectangle(16).fill(uiColor(accent.soft))));
    }
    // Joining and numbering happen here, on each build, and the slide keeps its raw lines. For
    // example, "Causes:" followed by "war" becomes one point, "Causes: war", with number 1.
    parts.push_back(SlideLines{studyPoints(slide.strs("lines"))});
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 16},
                      std::move(parts))
        .frame(slideFullWidth);
}

ui::Node SlideLines::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = context.env<AccentKey>();
    std::vector<ui::Node> rows;
    for (size_t i = 0; i < points.size(); ++i) {
        const StudyPoint& point = points[i];
        // Number and text use different sizes, so they are aligned on the first text baseline. The
        // minimum width of 28 makes the texts of rows with short numbers start at the same place;
        // a longer number may take more.
        ui::Node row =
            ui::HStack(
                {.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 16},
                display(ui::Text(point.number), 20, ui::TextStyle::title3)
                    .foregroundColor(uiColor(accent.text))
                    .frame(ui::FrameSpec{.minWidth = 28, .alignment = ui::Alignment::leading}),
                ui::Text(point.text)
                    .font(ui::Font::system(ui::TextStyle::body))
                    .foregroundColor(uiColor(palette.ink))
                    .lineSpacing(3)
                    .fixedSize(false, true)
                    .frame(slideFullWidth))
                .padding(ui::Edges::vertical, 14);
        // The dividing line goes into the same stack as its row, so both belong to one identified
        // child of the list.
        std::vector<ui::Node> parts{std::move(row)};
        // No line after the last row: three points get two lines.
        if (i + 1 < points.size()) {
            parts.push_back(ui::Rectangle()
                                .fill(uiColor(palette.line))
                                .frame(ui::FrameSpec{.height = 1, .maxWidth = ui::infinity}));
        }
        // The id is the position, not the shown number, because shown numbers can repeat: "2. A"
        // followed by "B" gives 2 (as written) and 2 (by position).
        rows.push_back(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0},
                                  std::move(parts))
                           .id(std::to_string(i)));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0},
                      std::move(rows));
}

} // namespace qb
