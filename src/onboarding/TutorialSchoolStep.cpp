/*
 * Offers the content's school types as cards that select on tap, and previews the open ones among
 * the model's active subjects. Each pass reads the selection and the subjects from the model, as
 * the step keeps no state of its own. A tap calls selectSchoolType, and the cards and chips are
 * drawn from what the model then reports. withCount fills the number into both the card captions
 * and the preview label.
 */
#include "onboarding/TutorialSchoolStep.h"

#include "core/content/TextTemplate.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "onboarding/OpenSubjects.h"
#include "onboarding/TutorialAccent.h"
#include "onboarding/TutorialStepHeader.h"
#include "theme/SchoolTypeIcon.h"
#include "theme/Subject.h"
#include "theme/kit/Badge.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/Kicker.h"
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

// A translated text with one count in it.
std::string withCount(const std::string& text, long long count) {
    return fillTemplate(text, {count});
}

ui::Node schoolCard(AppModel& vm, const J& type, size_t position, const Palette& palette) {
    const std::string id = type.str("id");
    // This one comparison drives the badge, the icon, the colours, the border width and the toggle
    // state, so they agree. If no type has the model's id, no card is marked.
    const bool selected = id == vm.schoolType();
    // Counts all the subjects the type lists, while the preview below counts just the open ones,
    // so the two numbers can differ for the same type.
    const auto count = static_cast<long long>(type.strs("subjects").size());
    const Accent& accent = palette.accent;

    ui::Node label =
        ui::HStack(
            {.spacing = 10}, Badge{.symbol = schoolTypeIcon(type.str("icon")), .filled = selected},
            ui::VStack(
                {.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                ui::Text(tr(vm, type.str("titleKey")))
                    .font(
                        ui::Font::system(ui::TextStyle::footnote).weight(ui::FontWeight::semibold))
                    .foregroundColor(uiColor(palette.ink))
                    .lineLimit(1),
                ui::Text(withCount(tr(vm, "school_count_fmt"), count))
                    .font(ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::medium))
                    .foregroundColor(uiColor(selected ? accent.text : palette.ink3))),
            ui::Spacer(4),
            ui::Node(PhIconView{selected ? PhIcon::checkCircle : PhIcon::circle, 18})
                .foregroundColor(uiColor(selected ? accent.solid : palette.ink3)))
            .padding(ui::Edges::horizontal, 12)
            .padding(ui::Edges::vertical, 10)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
            .background(
                ui::RoundedRectangle(16).fill(uiColor(selected ? accent.soft : palette.surface)))
            .overlay(ui::RoundedRectangle(16).strokeBorder(
                uiColor(selected ? accent.solid : palette.line), selected ? 1.5 : 1));
    // The tap handler outlives this call, so it takes the model's address and its own copy of id,
    // not the references. The model must outlive the card.
    AppModel* m = &vm;
    ui::Node card = pressScaleButton(std::move(label), [m, id] {
                        m->selectSchoolType(id);
                    }).accessibilityToggle(selected);
    // position serves the identifier alone; the selection goes by the type's id.
    return std::move(card).accessibilityIdentifier("tut-school-" + std::to_string(position));
}

ui::Node subjectChip(AppModel& vm, const J& subject, const Palette& palette) {
    const std::string styleKey = subject.str("icon");
    // A key without a style still gives a chip: the icon falls back to bookBookmark here, and
    // subjectAccentOr, which looks the same key up itself, falls back to the palette's accent.
    const auto style = subjectStyle(styleKey);
    const Accent accent = subjectAccentOr(styleKey, vm.mode(), palette.accent);
    return ui::HStack(
               {.spacing = 5}, PhIconView{style ? style->symbol : PhIcon::bookBookmark, 13},
               ui::Text(vm.content().tr(subject.str("key"), vm.lang()))
                   .font(ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::semibold))
                   .lineLimit(1))
        .foregroundColor(uiColor(accent.text))
        .padding(ui::Edges::horizontal, 10)
        .padding(ui::Edges::vertical, 5)
        .background(ui::Capsule().fill(uiColor(accent.soft)));
}

} // namespace

ui::Node TutorialSchoolStep::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel& m = *vm;

    // Cards are numbered by their position in the content, which keeps their ids distinct even if
    // two types had the same id.
    std::vector<ui::Node> cards;
    const auto& types = m.content().schoolTypes;
    for (size_t position = 0; position < types.size(); ++position)
        cards.push_back(
            schoolCard(m, types[position], position, palette).id(std::to_string(position)));
    ui::Node grid =
        ui::Grid({ui::GridItem::adaptive(220)},
                 {.spacing = 8, .alignment = ui::HorizontalAlignment::center}, std::move(cards))
            .accessibilityRadioGroup();

    // Filtered once into a list that gives both the number in the label and the chips, so the two
    // agree. Three open subjects put 3 in the label and make three chips; with none the label gets
    // 0 and the card still shows its hint.
    const std::vector<J> open = openSubjects(m.activeSubjects());
    std::vector<ui::Node> chips;
    for (const J& subject : open)
        chips.push_back(subjectChip(m, subject, palette));
    ui::Node preview = softSurface(
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                   kicker(ui::Text(withCount(tr(m, "tut_s2_preview_label"),
                                             static_cast<long long>(open.size()))))
                       .foregroundColor(uiColor(palette.accent.text)),
                   FlowLayout{6}(std::move(chips)),
                   ui::Text(tr(m, "tut_s2_custom_hint"))
                       .font(ui::Font::system(ui::TextStyle::caption))
                       .foregroundColor(uiColor(palette.ink3))
                       .fixedSize(false, true))
            .padding(14)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading}),
        18);

    return ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
        TutorialStepHeader{tr(m, "tut_s2_kicker"), tr(m, "tut_s2_title"), tr(m, "tut_s2_sub")},
        std::move(grid), std::move(preview));
}

} // namespace qb
