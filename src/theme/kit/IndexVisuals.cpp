/*
 * Draws the index and subject visuals: cards, their scrolling list, cover tiles, the shared
 * progress bar and subject icons. Each body gathers its optional parts in a vector first, where it
 * has any, and then wraps them in a stack with fixed spacing. Progress goes through the shared
 * progress helpers, and cards and covers leave it out when the total is below 1. Colours come from
 * the context's palette or from an accent held by the view.
 */
#include "theme/kit/IndexVisuals.h"

#include "theme/CoverMark.h"
#include "theme/ProgressGeometry.h"
#include "theme/SubjectIconLook.h"
#include "theme/kit/Badge.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/SoftAppear.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

ui::Node IndexCard::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    std::vector<ui::Node> texts;
    texts.push_back(display(ui::Text(title), 19, ui::TextStyle::title3)
                        .foregroundColor(uiColor(palette.ink))
                        .lineLimit(2));
    // A missing or empty subtitle adds no node, so the stack leaves no gap of 4 points under the
    // title.
    if (subtitle && !subtitle->empty()) {
        texts.push_back(ui::Text(*subtitle)
                            .font(ui::Font::system(ui::TextStyle::subheadline))
                            .foregroundColor(uiColor(palette.ink2))
                            .lineLimit(3)
                            .fixedSize(false, true));
    }
    std::vector<ui::Node> column;
    column.push_back(
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, std::move(texts))
            .multilineTextAlignment(ui::HorizontalAlignment::leading));
    // The total decides, not the done count: 0 of 5 shows a line, while 0 of 0 shows none.
    if (progress && progress->total >= 1) {
        column.push_back(ProgressLine{progress->done, progress->total});
    }
    ui::Shape shape = ui::RoundedRectangle(20);
    // The stretched text column takes the width left over and pushes the caret to the trailing
    // edge. The caret's top padding of 14 puts the middle of a 14-point icon at 21, close to 22,
    // the middle of the 44-point badge.
    return softSurface(
               ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = 14},
                          Badge{.text = badge, .symbol = symbol, .size = 44, .filled = true},
                          ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                                     std::move(column))
                              .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                                   .alignment = ui::Alignment::leading}),
                          ui::Node(PhIconView{PhIcon::caretRight, 14})
                              .foregroundColor(uiColor(palette.ink3))
                              .padding(ui::Edges::top, 14))
                   .padding(16),
               20)
        .contentShape(shape);
}

ui::Node IndexGrid::body(ui::ViewContext&) const {
    std::vector<ui::Node> cells;
    // An unset `cell` or a count of zero or less gives an empty page. The id is the index, so a
    // cell's identity follows its position and not the entry it shows.
    for (long long i = 0; i < count && cell; ++i) {
        cells.push_back(cell(i).id(std::to_string(i)));
    }
    return softAppear(ui::ScrollView(
        ui::VStack({.alignment = ui::HorizontalAlignment::center, .spacing = 12}, std::move(cells))
            .padding(16)));
}

ui::Node SubjectCover::body(ui::ViewContext&) const {
    ui::Color onSolid = uiColor(accent.onSolid);
    std::vector<ui::Node> rows;
    rows.push_back(ui::Node(PhIconView{symbol, 19})
                       .frame(38, 38)
                       .background(ui::Circle().fill(uiColor(accent.onSolid, 0.16))));
    rows.push_back(ui::Spacer(10));
    // The title may shrink to 0.8 of its size to fit two lines, so 17 points can go down to 13.6.
    rows.push_back(display(ui::Text(title), 17, ui::TextStyle::headline)
                       .lineLimit(2)
                       .minimumScaleFactor(0.8)
                       .multilineTextAlignment(ui::HorizontalAlignment::leading)
                       .fixedSize(false, true));
    if (total >= 1) {
        rows.push_back(ui::HStack({.spacing = 10},
                                  ProgressBar{.value = progressFraction(done, total),
                                              .height = 5,
                                              .fill = onSolid,
                                              .track = uiColor(accent.onSolid, 0.24)},
                                  ui::Text(progressCountText(done, total))
                                      .font(ui::Font::system(ui::TextStyle::caption)
                                                .weight(ui::FontWeight::medium)
                                                .monospacedDigit())
                                      .opacity(0.85))
                           .padding(ui::Edges::top, 12));
    }
    CoverMarkStyle markStyle = coverMarkStyle(mark);
    // fixedSize keeps a long mark from being wrapped or squeezed by the tile. The offset pushes it
    // 4 points past the trailing edge and up by `raise`, and the tile's clip shape cuts what
    // sticks out.
    ui::Node watermark = displayItalic(ui::Text(mark), markStyle.size, ui::TextStyle::largeTitle)
                             .foregroundColor(uiColor(accent.onSolid, 0.16))
                             .fixedSize()
                             .offset(4, -markStyle.raise)
                             .accessibilityHidden(true);
    ui::Shape shape = ui::RoundedRectangle(24);
    // The order matters: padding lies inside the 168-point height and leaves 136 for the rows, the
    // background then fills the whole tile, and clipping comes after it so that the watermark is
    // cut too.
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0},
                      std::move(rows))
        .foregroundColor(onSolid)
        .padding(16)
        .frame(ui::FrameSpec{
            .height = 168, .maxWidth = ui::infinity, .alignment = ui::Alignment::topLeading})
        .background(ui::ZStack({.alignment = ui::Alignment::topTrailing},
                               shape.fill(uiColor(accent.solid)), std::move(watermark)))
        .clipShape(shape)
        .contentShape(shape);
}

// `shares` and `fills` are filled in step, one entry per part. The segments are matched to colours
// by index, so spectrumSegments must keep the order of the parts and return no more segments than
// there are parts.
ui::Node SpectrumBar::body(ui::ViewContext&) const {
    std::vector<SpectrumPart> shares;
    std::vector<ui::Color> fills;
    for (const SpectrumBarPart& part : parts) {
        shares.push_back(SpectrumPart{part.done, part.total});
        fills.push_back(uiColor(part.accent.solid));
    }
    // Height and track are copied into locals so that the reader's lambda owns its values. Naming
    // the members inside it would capture `this` and tie the lambda to the lifetime of this view.
    double barHeight = height;
    ui::Color trackColor = track;
    return ui::GeometryReader([=](ui::Size size) {
               std::vector<ui::Node> layers;
               auto segments = spectrumSegments(shares, size.width, barHeight);
               for (std::size_t i = 0; i < segments.size(); ++i) {
                   const SpectrumSegment& s = segments[i];
                   // The track goes in before the fill because later children of the stack are
                   // drawn on top. Both start at the same x, so the fill grows from the segment's
                   // leading edge.
                   layers.push_back(ui::Capsule()
                                        .fill(trackColor)
                                        .frame(ui::FrameSpec{.width = s.width, .height = barHeight})
                                        .offset(s.x, 0));
                   // Without a fill width the segment shows only its track.
                   if (s.fillWidth) {
                       layers.push_back(
                           ui::Capsule()
                               .fill(fills[i])
                               .frame(ui::FrameSpec{.width = *s.fillWidth, .height = barHeight})
                               .offset(s.x, 0));
                   }
               }
               return ui::ZStack({.alignment = ui::Alignment::topLeading}, std::move(layers));
           })
        .frame(ui::FrameSpec{.height = barHeight, .maxWidth = ui::infinity});
}

ui::Node SubjectIcon::body(ui::ViewContext& context) const {
    SubjectIconLook look = subjectIconLook(icon, open, mode, context.env<PaletteKey>());
    // Glyph and corners scale with the tile: the default size of 32 gives a 16-point glyph and a
    // corner radius of 9.6.
    return ui::Node(PhIconView{look.glyph, size * 0.5})
        .foregroundColor(uiColor(look.glyphColor))
        .frame(size, size)
        .background(ui::RoundedRectangle(size * 0.3).fill(uiColor(look.fill)));
}

} // namespace qb
