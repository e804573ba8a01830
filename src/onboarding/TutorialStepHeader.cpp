/*
 * Stacks a kicker, a title and a subtitle into one left-aligned heading, coloured from the palette
 * found in the view context.
 */
#include "onboarding/TutorialStepHeader.h"

#include "theme/kit/DisplayText.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

ui::Node TutorialStepHeader::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    // The stack puts 4 between neighbouring texts, and the subtitle adds 2 of top padding. The
    // title thus starts 4 below the kicker, and the subtitle 6 below the title.
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
                      qb::kicker(ui::Text(kicker)).foregroundColor(uiColor(palette.accent.text)),
                      // The step's title names the sheet and takes the focus when it opens.
                      display(ui::Text(title), 24, ui::TextStyle::title2)
                          .foregroundColor(uiColor(palette.ink))
                          .fixedSize(false, true)
                          .accessibilityHeading(2),
                      ui::Text(subtitle)
                          .font(ui::Font::system(ui::TextStyle::subheadline))
                          .foregroundColor(uiColor(palette.ink2))
                          .fixedSize(false, true)
                          .padding(ui::Edges::top, 2));
}

} // namespace qb
