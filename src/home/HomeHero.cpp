/*
 * Builds the welcome card of the practice home: headline, progress figure and segmented bar over a
 * radial glow. The body makes the tutorial pill, the headline and the figure as separate nodes,
 * moves them into one column and then lays the glow behind it. The totals and the bar's segments
 * arrive ready in the fields; only the per cent is worked out from them here.
 */
#include "home/HomeHero.h"

#include "core/content/TextTemplate.h"
#include "home/HomeLook.h"
#include "home/SubjectOrder.h"
#include "model/AppModel.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

#include <algorithm>

namespace qb {

// With no break left, find gives npos and min turns it into the text's end. For A, break, break, B
// (size 4) the ends are 1, 2 and 4: A is kept, the empty middle skipped, B kept, and start becomes
// 5, past the size, which ends the loop.
std::vector<std::string> headlineLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start)
            lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

ui::Node HomeHero::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    // The tap handler captures this pointer by value, not the view, so it is the model that must
    // still exist when the tap comes.
    AppModel* m = vm;
    const ui::Color onGlow = uiColor(palette.onGlow);

    ui::Node tutorialPill = pressScaleButton(
        ui::HStack({.spacing = 5}, PhIconView{PhIcon::question, 14},
                   ui::Text(tr(*m, "tut_home_pill"))
                       .font(styleFont(ui::TextStyle::caption, ui::FontWeight::semibold)))
            .foregroundColor(uiColor(palette.onGlow, 0.88))
            .padding(ui::Edges::horizontal, 11)
            .padding(ui::Edges::vertical, 5)
            .background(ui::Capsule().fill(uiColor(palette.onGlow, 0.12)))
            .overlay(ui::Capsule().strokeBorder(uiColor(palette.onGlow, 0.16), 1)),
        [m] { m->openTutorial(); });

    std::vector<ui::Node> titleLines;
    // The loop owns the returned vector, so each line can be moved out of it; the label below
    // therefore splits the text afresh.
    for (std::string& line : headlineLines(tr(*m, "welcome_title")))
        titleLines.push_back(
            displayItalic(ui::Text(std::move(line)), 40, ui::TextStyle::largeTitle));
    // Joins the lines with single spaces, so that the stacked texts carry one label: "Good" and
    // "morning" give "Good morning".
    std::string titleLabel;
    for (const auto& line : headlineLines(tr(*m, "welcome_title")))
        titleLabel += (titleLabel.empty() ? "" : " ") + line;
    ui::Node headline =
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                   ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = -10},
                              std::move(titleLines))
                       .accessibilityLabel(titleLabel)
                       .accessibilityAddTraits(ui::AccessibilityTrait::header),
                   ui::Text(tr(*m, "welcome_body_ios"))
                       .font(styleFont(ui::TextStyle::subheadline))
                       .opacity(0.72)
                       .fixedSize(false, true)
                       .frame(ui::FrameSpec{.maxWidth = 520, .alignment = ui::Alignment::leading}));

    const std::string percent =
        fillTemplate(tr(*m, "stats_pct_fmt"), {percentDone(sum.doneEx, sum.totalEx)});
    const std::string count = fillTemplate(tr(*m, "stats_ex_fmt"), {sum.doneEx, sum.totalEx});
    const std::string countLabel = tr(*m, "stats_ex_label");
    ui::Node figure =
        ui::HStack(
            {.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 12},
            display(ui::Text(percent), 44, ui::TextStyle::largeTitle).monospacedDigit(),
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                       ui::Text(count)
                           .font(styleFont(ui::TextStyle::subheadline, ui::FontWeight::semibold))
                           .monospacedDigit(),
                       ui::Text(countLabel)
                           .font(styleFont(ui::TextStyle::caption, ui::FontWeight::semibold))
                           .textCase(ui::TextCase::uppercase)
                           .tracking(1.2)
                           .opacity(0.7)))
            .accessibilityLabel(percent + ", " + count + " " + countLabel);

    ui::Node column =
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 16},
                   ui::HStack({}, ui::Spacer(), std::move(tutorialPill)), std::move(headline),
                   std::move(figure), SpectrumBar{parts, 10, uiColor(palette.onGlow, 0.12)})
            .foregroundColor(onGlow)
            .padding(22)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading});
    // Copied out so that the reader's lambda holds two colours by value and no reference to the
    // palette.
    const Rgb inner = palette.glowInner;
    const Rgb outer = palette.glowOuter;
    ui::Node glow = ui::GeometryReader([inner, outer](ui::Size size) {
        // The longer side sets the radius: a 400 by 250 card gets 0.9 * 400 = 360. The 1.0 keeps
        // it above zero for an empty size.
        const double radius = 0.9 * std::max({size.width, size.height, 1.0});
        return ui::Rectangle().fill(ui::RadialGradient::of({uiColor(inner), uiColor(outer)},
                                                           ui::UnitPoint{0.3, 0.3}, 0, radius));
    });
    // The clip comes after the background, so the rounded corners cut the glow too.
    return std::move(column).background(std::move(glow)).clipShape(ui::RoundedRectangle(28));
}

} // namespace qb
