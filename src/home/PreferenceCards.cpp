/*
 * Builds the preference cards as free functions that read the model's present values and return a
 * node. Where a card offers a choice, the chip whose value equals the model's is marked, and a tap
 * writes to the model; the card keeps no state of its own. The handlers hold a model pointer, so
 * the model must outlive the nodes. Two private helpers give the badge headers and the link rows
 * their common shape.
 */
#include "core/content/AppConfig.h"
#include "core/content/TextTemplate.h"
#include "core/stores/ProgressStore.h"
#include "home/HomeLook.h"
#include "home/SettingsScreen.h"
#include "home/ShownSubjectCount.h"
#include "home/StatusTexts.h"
#include "home/SubjectOrder.h"
#include "model/AppModel.h"
#include "theme/SchoolTypeIcon.h"
#include "theme/kit/Badge.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

namespace qb {

namespace {

// The trailing node always takes the last place in the row, so a caller with nothing to put there
// passes ui::Empty(), as tutorialCard does. The lower text is fixed in height only and wraps when
// the row is narrow.
ui::Node badgeHeader(const Palette& palette, PhIcon icon, bool filled, std::string title,
                     std::string sub, ui::Node trailing) {
    return ui::HStack(
        {.spacing = 14}, Badge{.symbol = icon, .size = 42, .filled = filled},
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
                   styledText(std::move(title), ui::TextStyle::subheadline, uiColor(palette.ink),
                              ui::FontWeight::semibold),
                   styledText(std::move(sub), ui::TextStyle::footnote, uiColor(palette.ink2))
                       .fixedSize(false, true)),
        std::move(trailing));
}

// The content shape comes after the padding, so the whole padded row takes the tap, with the gap
// between title and arrow, and not just the drawn parts.
ui::Node legalLinkRow(const Palette& palette, std::string title, std::string url) {
    return ui::Link(
        ui::HStack(
            {.spacing = 10},
            styledText(std::move(title), ui::TextStyle::subheadline, uiColor(palette.ink),
                       ui::FontWeight::medium),
            ui::Spacer(8),
            ui::Node(PhIconView{PhIcon::arrowUpRight, 15}).foregroundColor(uiColor(palette.ink3)))
            .padding(ui::Edges::vertical, 10)
            .contentShape(ui::Rectangle()),
        std::move(url));
}

} // namespace

// Offers two ways to change the school: a chip selects a type directly, and the button in the
// header opens the full picker. The header's name and counts and the marked chip are read from the
// model in the same build.
ui::Node schoolCard(AppModel& vm, const Palette& palette) {
    AppModel* m = &vm;
    const Content& content = vm.content();
    const ShownSubjectCount count = shownSubjectCount(vm);
    std::vector<ui::Node> chips;
    int position = 0;
    for (const J& type : content.schoolTypes) {
        // A copy for the handler to capture, since the tap comes long after this turn of the loop.
        // The node's own id is the position and has nothing to do with this string.
        const std::string id = type.str("id");
        chips.push_back(ui::Node(SegChip{tr(vm, type.str("titleKey")), vm.schoolType() == id,
                                         [m, id] { m->selectSchoolType(id); }})
                            .id(std::to_string(position++)));
    }
    return ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
        badgeHeader(palette, schoolTypeIcon(vm.schoolIconKey()), true, vm.schoolDisplayName(),
                    fillTemplate(tr(vm, "school_shown_fmt"), {count.shown, count.open}),
                    // At the trailing edge; the button keeps its word and the title column
                    // beside it wraps instead on a narrow window.
                    ui::HStack({}, ui::Spacer(8),
                               styledButton(
                                   ui::Text(tr(vm, "school_change")),
                                   [m] { m->schoolPickerOpen.set(true); }, ChipStyle{}))),
        FlowLayout{8}(std::move(chips)).accessibilityRadioGroup());
}

// Both chips test the same mode, so they are never on together. Tapping the one that is already on
// applies the same mode again.
ui::Node modeCard(AppModel& vm) {
    AppModel* m = &vm;
    return ui::HStack({.spacing = 10},
                      SegChip{tr(vm, "mode_light"), vm.mode() == ColorMode::light,
                              [m] { m->applyMode(ColorMode::light); }},
                      SegChip{tr(vm, "mode_dark"), vm.mode() == ColorMode::dark,
                              [m] { m->applyMode(ColorMode::dark); }})
        .accessibilityRadioGroup();
}

ui::Node languageCard(AppModel& vm) {
    AppModel* m = &vm;
    // Called with a language, this returns the handler for it, with the language and the model
    // pointer bound by value. The handler writes to both the model's own value and the progress
    // store; with one of the two left out they would disagree.
    const auto choose = [m](UiLang lang) {
        return [m, lang] {
            m->lang.set(lang);
            m->progress().setLang(lang);
        };
    };
    // The two names are literals and not looked up with tr, so each language keeps its own name
    // whichever one is on.
    return ui::HStack({.spacing = 10},
                      SegChip{"Čeština", vm.lang() == UiLang::cs, choose(UiLang::cs)},
                      SegChip{"English", vm.lang() == UiLang::en, choose(UiLang::en)})
        .accessibilityRadioGroup();
}

// The button makes the same openTutorial call as the pill on the home card. It stands below the
// header, which is why the trailing slot stays empty.
ui::Node tutorialCard(AppModel& vm, const Palette& palette) {
    AppModel* m = &vm;
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      badgeHeader(palette, PhIcon::lightbulb, false, tr(vm, "tut_settings_title"),
                                  tr(vm, "tut_settings_sub"), ui::Empty()),
                      styledButton(
                          PhLabel{tr(vm, "tut_settings_cta"), PhIcon::play, 15},
                          [m] { m->openTutorial(); }, ChipStyle{}));
}

ui::Node updatesCard(AppModel& vm, const Palette& palette) {
    AppModel* m = &vm;
    // This reference serves only while the card is built; the handlers go back to the model. The
    // install button depends on canInstall and is drawn as selected, which sets it apart from the
    // check button beside it.
    const UpdateState& update = vm.update();
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      styledText(updateText(vm.content(), vm.lang(), update),
                                 ui::TextStyle::subheadline, uiColor(palette.ink2))
                          .fixedSize(false, true),
                      ui::HStack({.spacing = 10},
                                 styledButton(
                                     ui::Text(tr(vm, "update_check")),
                                     [m] { m->checkUpdate(true); }, ChipStyle{}),
                                 ui::If(update.canInstall, styledButton(
                                                               ui::Text(tr(vm, "update_install")),
                                                               [m] { m->installUpdate(); },
                                                               ChipStyle{.selected = true}))));
}

// The stack adds no spacing because each row brings 10 points of padding above and below, so the
// tap areas reach right up to the rules between them.
ui::Node legalCard(AppModel& vm, const Palette& palette) {
    return ui::VStack(
        {.spacing = 0}, legalLinkRow(palette, tr(vm, "legal_privacy"), AppConfig::privacyUrl()),
        lineRule(palette), legalLinkRow(palette, tr(vm, "legal_terms"), AppConfig::termsUrl()),
        lineRule(palette), legalLinkRow(palette, tr(vm, "legal_eula"), AppConfig::eulaUrl()));
}

} // namespace qb
