#include "home/ChangelogCard.h"

#include "home/HomeLook.h"
#include "home/StatusTexts.h"
#include "model/AppModel.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

#include <algorithm>

namespace qb {

ui::Node ChangelogLines::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = context.env<AccentKey>();
    std::vector<ui::Node> rows;
    rows.push_back(ui::If(index >= 1, ui::Spacer(0).frame(ui::FrameSpec{.height = 2})));
    int position = 0;
    for (const std::string& line : lines) {
        rows.push_back(
            ui::HStack({.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 10},
                       ui::Circle().fill(uiColor(accent.solid)).frame(5, 5),
                       styledText(line, ui::TextStyle::subheadline, uiColor(palette.ink2))
                           .fixedSize(false, true)
                           .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                                .alignment = ui::Alignment::leading}))
                .id(std::to_string(position++)));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 6},
                      std::move(rows));
}

ui::Node ChangelogCard::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = context.env<AccentKey>();
    AppModel* m = vm;
    const JList& entries = m->content().changelog;
    const std::size_t shown = std::min<std::size_t>(entries.size(), 3);
    std::optional<std::string> date;
    if (!entries.empty())
        date = entries.front().strOrNull("date");

    std::vector<ui::Node> column;
    column.push_back(ui::HStack(
        {},
        ui::Node(PhLabel{tr(*m, "changelog_title"), PhIcon::sparkle, 15})
            .font(styleFont(ui::TextStyle::caption, ui::FontWeight::semibold))
            .tracking(1.2)
            .textCase(ui::TextCase::uppercase)
            .foregroundColor(uiColor(accent.text)),
        ui::Spacer(),
        ui::If(date.has_value(), styledText(date.value_or(""), ui::TextStyle::caption,
                                            uiColor(palette.ink3), ui::FontWeight::semibold))));
    for (std::size_t i = 0; i < shown; ++i)
        column.push_back(
            ui::Node(ChangelogLines{static_cast<int>(i), changelogLines(entries[i], m->lang())})
                .id("entry" + std::to_string(i)));
    column.push_back(styledButton(
                         ui::Text(tr(*m, "changelog_dismiss")), [m] { m->dismissChangelog(); },
                         SolidButtonStyle{})
                         .padding(ui::Edges::top, 2));
    return GlassCard{ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                                std::move(column))};
}

} // namespace qb
