/*
 * Builds a tutorial page from a heading, one card per row of a constant table, and a card showing
 * a made-up week. The model supplies the language for texts and day names and the colour mode for
 * accents, while the palette comes from the view context. The body fetches both and hands them
 * down to the file-local helpers, which keep nothing between calls. The week is fixed by day
 * number and does not reflect the user's own progress.
 */
#include "onboarding/TutorialToolsStep.h"

#include "model/AppModel.h"
#include "model/ModelText.h"
#include "onboarding/TutorialAccent.h"
#include "onboarding/TutorialInfoRowCard.h"
#include "onboarding/TutorialStepHeader.h"
#include "onboarding/TutorialWeek.h"
#include "theme/kit/Badge.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

#include <string>
#include <vector>

namespace qb {

namespace {

// One row of the tool table. The views point at string literals, which live as long as the
// program, and texts are held as keys so that the language is chosen only when the body is built.
struct Tool {
    PhIcon symbol;
    std::string_view titleKey;
    std::string_view bodyKey;
    // Unlike the other two keys this one is not looked up as text: it goes to subjectAccentOr,
    // along with the colour mode and the palette's accent.
    std::string_view styleKey;
};

// Cards appear on the page in the order of these rows, and the body loops over whatever is here,
// so a new row needs no other change.
constexpr Tool tools[] = {
    {PhIcon::graduationCap, "tut_s4_tool1_title", "tut_s4_tool1_body", "wifi"},
    {PhIcon::target, "tut_s4_tool2_title", "tut_s4_tool2_body", "uk"},
    {PhIcon::sparkle, "tut_s4_tool3_title", "tut_s4_tool3_body", "function"},
};

// Five kept days, one frozen, and today with its flame.
ui::Node dayColumn(int day, std::string_view label, const Accent& accent, const Palette& palette,
                   ColorMode mode) {
    // Day 6 is the last column. The branches below treat 0 to 4 as kept, 5 as frozen and
    // everything else as today, so callers must stay within 0 to 6.
    const bool today = day == 6;
    ui::Node circle;
    if (day < 5) {
        circle = ui::Node(PhIconView{PhIcon::check, 12})
                     .foregroundColor(uiColor(accent.onSolid))
                     .frame(26, 26)
                     .background(ui::Circle().fill(uiColor(accent.solid)));
    } else if (day == 5) {
        const Srgb ice = iceSolid(mode);
        circle = ui::Node(PhIconView{PhIcon::snowflake, 12})
                     .foregroundColor(ui::Color::rgb(0xFFFFFF))
                     .frame(26, 26)
                     .background(ui::Circle().fill(ui::Color::srgb(ice.red, ice.green, ice.blue)));
    } else {
        circle = ui::Node(PhIconView{PhIcon::flame, 12})
                     .foregroundColor(uiColor(accent.text))
                     .frame(26, 26)
                     .background(ui::Circle().fill(uiColor(accent.soft)))
                     .overlay(ui::Circle().strokeBorder(uiColor(accent.solid), 1.5));
    }
    // Has to come before the std::move below, which gives the node away. The frozen day, for
    // example, gets "tut-day-5".
    circle.accessibilityIdentifier("tut-day-" + std::to_string(day));
    return ui::VStack({.spacing = 5},
                      ui::Text(std::string(label))
                          .font(ui::Font::system(ui::TextStyle::caption2)
                                    .weight(today ? ui::FontWeight::bold : ui::FontWeight::medium))
                          .foregroundColor(uiColor(today ? accent.text : palette.ink3)),
                      std::move(circle))
        .frame(ui::FrameSpec{.maxWidth = ui::infinity})
        .id(std::to_string(day));
}

ui::Node weekCard(AppModel& vm, const Accent& accent, const Palette& palette) {
    // The reference stays valid because the label arrays are static.
    const auto& labels = weekDayLabels(vm.lang());
    std::vector<ui::Node> days;
    // The bound matches both the seven labels and the day numbers dayColumn tells apart.
    for (int day = 0; day < 7; ++day)
        days.push_back(
            dayColumn(day, labels[static_cast<size_t>(day)], accent, palette, vm.mode()));
    return softSurface(
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                   tutorialInfoRow(Badge{.symbol = PhIcon::flame, .size = 38, .filled = true},
                                   tr(vm, "tut_s4_tool4_title"), tr(vm, "tut_s4_tool4_body"),
                                   palette),
                   ui::HStack({.spacing = 0}, std::move(days))
                       .padding(ui::Edges::horizontal, 10)
                       .padding(ui::Edges::vertical, 10)
                       .background(ui::RoundedRectangle(14).fill(uiColor(palette.paper))))
            .padding(14)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading}),
        18);
}

} // namespace

// The model pointer is null by default and is dereferenced without a check, so it must be set
// before the body is built.
ui::Node TutorialToolsStep::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel& m = *vm;
    std::vector<ui::Node> children;
    children.push_back(
        TutorialStepHeader{tr(m, "tut_s4_kicker"), tr(m, "tut_s4_title"), tr(m, "tut_s4_sub")});
    for (const Tool& tool : tools)
        children.push_back(
            TutorialInfoRowCard{tool.symbol, tr(m, tool.titleKey), tr(m, tool.bodyKey),
                                subjectAccentOr(tool.styleKey, m.mode(), palette.accent)});
    // The week takes the palette's own accent, whereas each tool card asks for one by its style
    // key.
    children.push_back(weekCard(m, palette.accent, palette));
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(children));
}

} // namespace qb
