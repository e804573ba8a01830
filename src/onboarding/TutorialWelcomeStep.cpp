/*
 * Lays out a greeting hero, a card with two rows of choices and a note line, one below the other.
 * The body reads the current language and mode from the model, marks the matching chips as
 * selected and gives each chip an action that writes the choice back to the model. The hero is
 * built by a file-local helper, and its figures are drawn by a small tile view defined at the end.
 * Apart from those actions, building the page changes nothing in the model.
 */
#include "onboarding/TutorialWelcomeStep.h"

#include "core/stores/ProgressStore.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/QuestionWidgets.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

#include <algorithm>

namespace qb {

namespace {

// Builds brand line, titles and figures as separate nodes, then moves them into one stack over a
// glowing background. The model is used only to look up texts.
ui::Node hero(AppModel& vm, const Palette& palette) {
    const ui::Color onGlow = uiColor(palette.onGlow);
    ui::Node brand = ui::HStack(
        {.spacing = 8},
        ui::Node(PhIconView{PhIcon::graduationCap, 18})
            .foregroundColor(onGlow)
            .frame(34, 34)
            .background(ui::Circle().fill(uiColor(palette.onGlow, 0.14))),
        displayItalic(ui::Text("Quillbrook"), 19, ui::TextStyle::title3).foregroundColor(onGlow));
    ui::Node titles =
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                   // The step's title names the sheet and takes the focus when it opens.
                   displayItalic(ui::Text(tr(vm, "tut_s1_title")), 30, ui::TextStyle::largeTitle)
                       .foregroundColor(onGlow)
                       .fixedSize(false, true)
                       .accessibilityHeading(2),
                   ui::Text(tr(vm, "tut_s1_sub"))
                       .font(ui::Font::system(ui::TextStyle::subheadline))
                       .foregroundColor(uiColor(palette.onGlow, 0.8))
                       .fixedSize(false, true));
    // The values come from tr just as their labels do, so no figure is computed here.
    ui::Node stats = ui::HStack(
        {.spacing = 8}, TutorialHeroStat{tr(vm, "tut_s1_stat1_val"), tr(vm, "tut_s1_stat1_lbl")},
        TutorialHeroStat{tr(vm, "tut_s1_stat2_val"), tr(vm, "tut_s1_stat2_lbl")},
        TutorialHeroStat{tr(vm, "tut_s1_stat3_val"), tr(vm, "tut_s1_stat3_lbl")});

    // Copied out of the palette so that the closure below owns its colours and does not rely on
    // the reference when it is called with a size.
    const Rgb inner = palette.glowInner;
    const Rgb outer = palette.glowOuter;
    ui::Node glow = ui::GeometryReader([inner, outer](ui::Size size) {
        // The radius follows the longer side, so a hero of 340 by 200 gets 0.95 * 340 = 323. The
        // 1.0 in the list keeps the radius above zero for an empty size, where it comes to 0.95.
        const double radius = 0.95 * std::max({size.width, size.height, 1.0});
        return ui::Rectangle().fill(ui::RadialGradient::of({uiColor(inner), uiColor(outer)},
                                                           ui::UnitPoint{0.28, 0.25}, 0, radius));
    });
    // The order of modifiers matters: the glow is added after padding and frame so that it covers
    // the whole card, and the clip comes last so that it rounds the glow too.
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                      std::move(brand), std::move(titles), std::move(stats))
        .padding(20)
        .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
        .background(std::move(glow))
        .clipShape(ui::RoundedRectangle(24));
}

// A label, then two chips at the trailing edge.
ui::Node choiceRow(const std::string& label, const Palette& palette, SegChip first,
                   SegChip second) {
    // The label serves twice, as the visible text and as the name of the radio group that joins
    // the two chips.
    return ui::HStack(
        {.spacing = 10},
        ui::Text(label)
            .font(ui::Font::system(ui::TextStyle::subheadline).weight(ui::FontWeight::semibold))
            .foregroundColor(uiColor(palette.ink)),
        ui::Spacer(8),
        ui::HStack({.spacing = 8}, std::move(first), std::move(second))
            .accessibilityRadioGroup(label));
}

} // namespace

// The model pointer must be set before this runs, and the model must outlive the chips, whose
// actions keep the raw pointer.
ui::Node TutorialWelcomeStep::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    // A local copy lets the actions capture the model pointer itself instead of this step, which
    // may be gone by the time a chip is pressed.
    AppModel* m = vm;
    // Takes a language and returns the action for its chip. The inner lambda captures by value
    // because the parameter ends with the outer call.
    const auto chooseLang = [m](UiLang lang) {
        return [m, lang] {
            // The language is held in two places: the model's value, which the body reads, and the
            // progress store. Leaving out either call would let them disagree.
            m->lang.set(lang);
            m->progress().setLang(lang);
        };
    };
    // The model animates the change of palette and saves the mode, as settings does.
    const auto chooseMode = [m](ColorMode mode) { return [m, mode] { m->applyMode(mode); }; };
    // Each setting is read once per build, so both chips of a row are compared with the same value
    // and at most one shows as selected.
    const UiLang lang = m->lang();
    const ColorMode mode = m->mode();

    // The language names are written out, so they read the same whichever language is active; the
    // mode names go through tr.
    ui::Node preferences = GlassCard{ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
        kicker(ui::Text(tr(*m, "tut_s1_prefs_kicker"))).foregroundColor(uiColor(palette.ink3)),
        choiceRow(tr(*m, "tut_s1_lang_label"), palette,
                  SegChip{"Čeština", lang == UiLang::cs, chooseLang(UiLang::cs)},
                  SegChip{"English", lang == UiLang::en, chooseLang(UiLang::en)}),
        ui::Rectangle().fill(uiColor(palette.line)).frame(ui::FrameSpec{.height = 1}),
        choiceRow(
            tr(*m, "tut_s1_mode_label"), palette,
            SegChip{tr(*m, "mode_light"), mode == ColorMode::light, chooseMode(ColorMode::light)},
            SegChip{tr(*m, "mode_dark"), mode == ColorMode::dark, chooseMode(ColorMode::dark)}))};

    // Padding and full width are applied before the background, so the sunken fill reaches across
    // the row and not just behind the text.
    ui::Node offline =
        ui::HStack(
            {.spacing = 10},
            ui::Node(PhIconView{PhIcon::checkCircle, 18}).foregroundColor(uiColor(palette.success)),
            ui::Text(tr(*m, "tut_s1_offline_note"))
                .font(ui::Font::system(ui::TextStyle::footnote))
                .foregroundColor(uiColor(palette.ink2))
                .fixedSize(false, true))
            .padding(ui::Edges::horizontal, 14)
            .padding(ui::Edges::vertical, 11)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
            .background(ui::RoundedRectangle(14).fill(uiColor(palette.sunken)));

    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                      hero(*m, palette), std::move(preferences), std::move(offline));
}

// Value and label are each held to one line, so a long text cannot make one tile taller than its
// neighbours. The unlimited maximum width lets the tiles of the hero's row spread over it.
ui::Node TutorialHeroStat::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    return ui::VStack(
               {.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
               display(ui::Text(value), 21, ui::TextStyle::title2)
                   .foregroundColor(uiColor(palette.onGlow))
                   .lineLimit(1),
               ui::Text(label)
                   .font(ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::medium))
                   .foregroundColor(uiColor(palette.onGlow, 0.78))
                   .lineLimit(1))
        .padding(ui::Edges::horizontal, 11)
        .padding(ui::Edges::vertical, 10)
        .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
        .background(ui::RoundedRectangle(14).fill(uiColor(palette.onGlow, 0.11)));
}

} // namespace qb
