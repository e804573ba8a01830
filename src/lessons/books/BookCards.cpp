#include "lessons/books/BookCards.h"

#include "lessons/books/BookRules.h"
#include "theme/kit/Badge.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

namespace qb {

ui::Node BookActionCard::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    ui::Node mark =
        done ? ui::Node(PhIconView{PhIcon::checkCircle, 20})
                   .foregroundColor(uiColor(palette.success))
                   .accessibilityLabel(doneLabel)
             : ui::Node(PhIconView{PhIcon::caretRight, 16}).foregroundColor(uiColor(palette.ink3));
    ui::Node row =
        ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 16},
                   Badge{.symbol = icon, .size = 44, .filled = true},
                   ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
                              display(ui::Text(title), 18, ui::TextStyle::headline)
                                  .foregroundColor(uiColor(palette.ink)),
                              ui::Text(subtitle)
                                  .font(ui::Font::system(ui::TextStyle::subheadline))
                                  .foregroundColor(uiColor(palette.ink2))
                                  .multilineTextAlignment(ui::HorizontalAlignment::leading)
                                  .fixedSize(false, true)),
                   ui::Spacer(8), std::move(mark))
            .padding(16)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading});
    return ui::Node(Surface{20, std::move(row)}).contentShape(ui::RoundedRectangle(20));
}

ui::Node BookNoteCard::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = context.env<AccentKey>();
    std::vector<ui::Node> lines;
    const std::vector<std::string> texts = note.strs("lines");
    for (size_t i = 0; i < texts.size(); ++i) {
        // The dot's bottom sits 3 points above the line's first baseline.
        ui::Node dot =
            ui::Circle().fill(uiColor(accent.solid)).frame(5, 5).padding(ui::Edges::bottom, 3);
        lines.push_back(
            ui::HStack({.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 10},
                       std::move(dot),
                       ui::Text(texts[i])
                           .font(ui::Font::system(ui::TextStyle::body))
                           .foregroundColor(uiColor(palette.ink))
                           .fixedSize(false, true))
                .id(std::to_string(i)));
    }
    return GlassCard{
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                   ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 10},
                              ui::Node(PhIconView{noteSymbol(note.str("icon")), 18})
                                  .foregroundColor(uiColor(accent.text)),
                              display(ui::Text(note.str("title")), 19, ui::TextStyle::headline)
                                  .foregroundColor(uiColor(palette.ink))),
                   ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                              std::move(lines)))};
}

} // namespace qb
