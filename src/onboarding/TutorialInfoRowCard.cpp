/*
 * Lays out a badge beside a title and an explanation. tutorialInfoRow builds the bare row, and the
 * card's body passes it a tinted badge, then adds padding, full width and a soft surface, so the
 * row can also be placed on other surfaces.
 */
#include "onboarding/TutorialInfoRowCard.h"

#include "theme/kit/Badge.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

ui::Node tutorialInfoRow(ui::Node badge, const std::string& title, const std::string& bodyText,
                         const Palette& palette) {
    return ui::HStack(
        {.alignment = ui::VerticalAlignment::top, .spacing = 12}, std::move(badge),
        ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
            ui::Text(title)
                .font(ui::Font::system(ui::TextStyle::subheadline).weight(ui::FontWeight::semibold))
                .foregroundColor(uiColor(palette.ink)),
            ui::Text(bodyText)
                .font(ui::Font::system(ui::TextStyle::footnote))
                .foregroundColor(uiColor(palette.ink2))
                .fixedSize(false, true)));
}

ui::Node TutorialInfoRowCard::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    // The accent goes into the badge's own environment, so the badge follows the card's accent and
    // not the one set around the card.
    ui::Node badge = ui::Node(Badge{.symbol = symbol, .size = 38, .filled = true})
                         .environment<AccentKey>(accent)
                         .tint(uiColor(accent.text));
    return softSurface(
        tutorialInfoRow(std::move(badge), title, bodyText, palette)
            .padding(14)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading}),
        18);
}

} // namespace qb
