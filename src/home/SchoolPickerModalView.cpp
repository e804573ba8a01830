/*
 * Lays out the school picker: a title bar with the running count, the school types, the single
 * subjects and a closing button. Each build reads the chosen type, the active keys, the mode and
 * the language once or more from the model and hands them to the choices as plain values. A tap on
 * a choice goes straight to the model, so the buttons that close the picker have nothing to apply;
 * they only set schoolPickerOpen to false.
 */
#include "home/SchoolPickerModalView.h"

#include "core/content/TextTemplate.h"
#include "home/HomeLook.h"
#include "home/SchoolPickerChoices.h"
#include "home/ShownSubjectCount.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "theme/kit/Badge.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

#include <string>
#include <vector>

namespace qb {

ui::Node SchoolPickerModalView::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel& m = *vm;
    AppModel* mp = vm;
    const SubjectKeys& active = m.activeSubjectKeys();
    const ShownSubjectCount count = shownSubjectCount(m);
    // Uses the same template and counts as the school card and the note under the home's subject
    // grid, so the three places state the same numbers.
    const std::string shown = fillTemplate(tr(m, "school_shown_fmt"), {count.shown, count.open});

    // The spacer pushes the close button to the far edge. The button shows only an icon, so its
    // accessibility label is the one text that names it. The 18 at the sides matches the list and
    // the footer, which keeps their edges in line.
    ui::Node header =
        ui::HStack(
            {.spacing = 12}, Badge{.symbol = PhIcon::graduationCap, .size = 38, .filled = true},
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                       display(ui::Text(tr(m, "school_picker_title")), 20, ui::TextStyle::title2)
                           .foregroundColor(uiColor(palette.ink))
                           .accessibilityAddTraits(ui::AccessibilityTrait::header),
                       styledText(shown, ui::TextStyle::footnote, uiColor(palette.accent.text),
                                  ui::FontWeight::medium)
                           .fixedSize()),
            ui::Spacer(),
            ui::Button(ui::Node(PhIconView{PhIcon::x, 17})
                           .foregroundColor(uiColor(palette.ink2))
                           .padding(8)
                           .background(ui::Circle().fill(uiColor(palette.sunken))),
                       [mp] { mp->schoolPickerOpen.set(false); })
                .accessibilityLabel(tr(m, "school_dismiss")))
            .padding(ui::EdgeInsets{16, 18, 12, 18});

    // Both go into every choice below, where they are part of the inputs: a change of mode or
    // language makes the inputs differ even if the selection stays the same.
    const ColorMode mode = m.mode();
    const UiLang lang = m.lang();
    std::vector<ui::Node> rows;
    int position = 0;
    for (const J& type : m.content().schoolTypes) {
        std::string id = type.str("id");
        // Compared before the id is moved into the choice below; in the other order the test would
        // read a moved-from string.
        const bool selected = m.schoolType() == id;
        rows.push_back(ui::Node(SchoolTypeChoice{.vm = mp,
                                                 .type = type,
                                                 .id = std::move(id),
                                                 .selected = selected,
                                                 .mode = mode,
                                                 .lang = lang})
                           .id(std::to_string(position++)));
    }
    std::vector<ui::Node> chips;
    // Starts again at 0 and counts only the chips that are made: with subjects open, closed, open,
    // the two chips get 0 and 1.
    position = 0;
    // Runs over the content's subjects and not the active ones, so that a subject which is
    // switched off still has a chip to switch it on again.
    for (const ContentSubject& subject : m.contentSubjects()) {
        if (!subject.open)
            continue;
        chips.push_back(ui::Node(SubjectChoiceChip{.vm = mp,
                                                   .subject = subject.subject,
                                                   .key = subject.key,
                                                   .on = active.contains(subject.key),
                                                   .mode = mode,
                                                   .lang = lang})
                            .id(std::to_string(position++)));
    }

    // Only the school types form a radio group, as one of them is picked at a time. The subject
    // chips stay outside it because several can be on together, each with its own toggle state.
    // The long texts are fixed in height only, so they wrap within the width instead of being cut.
    ui::Node middle = ui::ScrollView(
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 16},
                   styledText(tr(m, "school_picker_sub"), ui::TextStyle::subheadline,
                              uiColor(palette.ink2))
                       .fixedSize(false, true),
                   ui::VStack({.spacing = 10}, std::move(rows))
                       .accessibilityRadioGroup(tr(m, "school_picker_title")),
                   lineRule(palette),
                   ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                              kicker(ui::Text(tr(m, "school_customize_title")))
                                  .foregroundColor(uiColor(palette.ink3)),
                              styledText(tr(m, "school_customize_hint"), ui::TextStyle::footnote,
                                         uiColor(palette.ink2))
                                  .fixedSize(false, true),
                              FlowLayout{8}(std::move(chips)).padding(ui::Edges::top, 2)))
            .padding(ui::Edges::horizontal, 18)
            .padding(ui::Edges::bottom, 20)
            .frame(
                ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::topLeading}));

    // The leading spacer puts the button at the far edge. It makes the same call as the cross in
    // the header, so both ways out leave the model in the same state.
    ui::Node footer = ui::HStack({}, ui::Spacer(),
                                 styledButton(
                                     ui::Text(tr(m, "school_done")),
                                     [mp] { mp->schoolPickerOpen.set(false); }, SolidButtonStyle{}))
                          .padding(ui::Edges::horizontal, 18)
                          .padding(ui::Edges::vertical, 14);

    // The header and the footer stay put; the list scrolls between them.
    return std::move(middle)
        .background(uiColor(palette.paper))
        .safeAreaBar(ui::Edges::top,
                     ui::VStack({.spacing = 0}, std::move(header), lineRule(palette))
                         .background(uiColor(palette.paper)))
        .safeAreaBar(ui::Edges::bottom,
                     ui::VStack({.spacing = 0}, lineRule(palette), std::move(footer))
                         .background(uiColor(palette.paper)));
}

} // namespace qb
