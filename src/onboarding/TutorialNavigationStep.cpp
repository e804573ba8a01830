/*
 * Lists a constant table of places as rows on one soft surface below the step header. body walks
 * the table in order, translates the two keys of each entry and puts a divider above each row but
 * the first. The step keeps no view state and has nothing to tap.
 */
#include "onboarding/TutorialNavigationStep.h"

#include "model/AppModel.h"
#include "model/ModelText.h"
#include "onboarding/TutorialInfoRowCard.h"
#include "onboarding/TutorialStepHeader.h"
#include "theme/kit/Badge.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Shape.h"

#include <string>
#include <vector>

namespace qb {

namespace {

// Holds translation keys and not texts, so the table can be constexpr while the wording is looked
// up on each pass.
struct Place {
    PhIcon icon;
    std::string_view titleKey;
    std::string_view bodyKey;
};

// The same icons as the tabs of the root view.
constexpr Place places[] = {
    {PhIcon::squaresFour, "tut_s5_nav1_title", "tut_s5_nav1_body"},
    {PhIcon::chartBar, "tut_s5_nav2_title", "tut_s5_nav2_body"},
    {PhIcon::magnifyingGlass, "tut_s5_nav3_title", "tut_s5_nav3_body"},
    {PhIcon::gearSix, "tut_s5_nav4_title", "tut_s5_nav4_body"},
};

} // namespace

ui::Node TutorialNavigationStep::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel& m = *vm;
    std::vector<ui::Node> rows;
    // Row 0 has a filled badge and no divider; rows 1 to 3 have an unfilled badge and a divider.
    for (size_t k = 0; k < std::size(places); ++k) {
        // The divider's inset of 64 is the row's padding of 14, the badge's 38 and the gap of 12
        // in tutorialInfoRow; a change to one of them has to be carried over.
        const Place& place = places[k];
        // The divider starts under the texts, not under the badges.
        ui::Node divider = ui::If(k >= 1, ui::Rectangle()
                                              .fill(uiColor(palette.line))
                                              .frame(ui::FrameSpec{.height = 1})
                                              .padding(ui::Edges::leading, 64));
        ui::Node row = tutorialInfoRow(Badge{.symbol = place.icon, .size = 38, .filled = k == 0},
                                       tr(m, place.titleKey), tr(m, place.bodyKey), palette)
                           .padding(ui::Edges::horizontal, 14)
                           .padding(ui::Edges::vertical, 13)
                           .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                                .alignment = ui::Alignment::leading});
        rows.push_back(
            ui::VStack({.spacing = 0}, std::move(divider), std::move(row)).id(std::to_string(k)));
    }
    return ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
        TutorialStepHeader{tr(m, "tut_s5_kicker"), tr(m, "tut_s5_title"), tr(m, "tut_s5_sub")},
        softSurface(ui::VStack({.spacing = 0}, std::move(rows)), 20));
}

} // namespace qb
