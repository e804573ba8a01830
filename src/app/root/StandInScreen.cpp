#include "app/root/StandInScreen.h"

#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

namespace qb {

ui::Node StandInScreen::body(ui::ViewContext& context) const {
    using namespace ui;
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = context.env<AccentKey>();

    std::vector<Node> rows;
    for (const auto& action : actions) {
        rows.push_back(Button(Text(action.label)
                                  .font(Font::system(TextStyle::body))
                                  .foregroundColor(uiColor(palette.ink))
                                  .frame({.maxWidth = infinity, .alignment = Alignment::leading})
                                  .padding(Edges::horizontal, 16)
                                  .padding(Edges::vertical, 12)
                                  .background(RoundedRectangle(12).fill(uiColor(palette.surface))),
                              action.run));
    }

    Node second = If(!subtitle.empty(), Text(subtitle)
                                            .font(Font::system(TextStyle::subheadline))
                                            .foregroundColor(uiColor(palette.ink2)));
    Node content = VStack({.spacing = 8}, std::move(rows));
    if (!cards.empty()) {
        std::vector<Node> column = cards;
        column.push_back(std::move(content));
        content = VStack({.spacing = 14}, std::move(column));
    }

    if (!close) {
        // On a navigation stack the bar shows the title.
        return ScrollView(VStack({.alignment = HorizontalAlignment::leading, .spacing = 12},
                                 std::move(second), std::move(content))
                              .padding(20)
                              .frame({.maxWidth = infinity, .alignment = Alignment::topLeading}))
            .background(uiColor(palette.paper))
            .navigationTitle(title);
    }
    // In a sheet: a title row with the close action.
    Node top = HStack({},
                      Text(title)
                          .font(Font::system(TextStyle::title2).bold())
                          .foregroundColor(uiColor(palette.ink))
                          .accessibilityAddTraits(AccessibilityTrait::header),
                      Spacer(),
                      Button(Text(closeLabel)
                                 .font(Font::system(TextStyle::body).weight(FontWeight::semibold))
                                 .foregroundColor(uiColor(accent.text)),
                             close));
    return ScrollView(VStack({.alignment = HorizontalAlignment::leading, .spacing = 12},
                             std::move(top), std::move(second), std::move(content))
                          .padding(20)
                          .frame({.maxWidth = infinity, .alignment = Alignment::topLeading}))
        .background(uiColor(palette.paper));
}

} // namespace qb
