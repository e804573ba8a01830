/*
 * Draws the two kinds of choice in the school picker, a full-width row and a capsule chip, from
 * the values in their fields. Neither body asks the model whether it is chosen: the creator passes
 * that in, and a tap only calls the model, so the look changes when the view is built again with
 * new values. Texts and the subject accent do come from the model and depend on its language and
 * mode, which is why both stand among the inputs although the bodies never read those fields.
 */
#include "home/SchoolPickerChoices.h"

#include "core/content/TextTemplate.h"
#include "home/HomeLook.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "theme/SchoolTypeIcon.h"
#include "theme/Subject.h"
#include "theme/kit/Badge.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

#include <cstdint>
#include <utility>

namespace qb {

ui::Node SchoolTypeChoice::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = palette.accent;
    AppModel& m = *vm;
    // This is the length of the type's own subject list. Nothing here checks whether those
    // subjects are open, so it need not match the counts in the picker's header.
    const auto count = static_cast<std::int64_t>(type.strs("subjects").size());
    ui::Node texts = ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
        ui::HStack(
            {.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 8},
            styledText(tr(m, type.str("titleKey")), ui::TextStyle::subheadline,
                       uiColor(palette.ink), ui::FontWeight::semibold),
            ui::Spacer(4),
            styledText(fillTemplate(tr(m, "school_count_fmt"), {count}), ui::TextStyle::caption,
                       uiColor(selected ? accent.text : palette.ink3), ui::FontWeight::medium)),
        styledText(tr(m, type.str("descKey")), ui::TextStyle::footnote, uiColor(palette.ink2))
            .multilineTextAlignment(ui::HorizontalAlignment::leading)
            .fixedSize(false, true));
    // One shape serves both the fill and the border, so their corners match. The border changes in
    // width as well as colour: 1.5 when selected, 1 otherwise.
    ui::Shape shape = ui::RoundedRectangle(18);
    ui::Node label =
        ui::HStack(
            {.spacing = 12},
            Badge{.symbol = schoolTypeIcon(type.str("icon")), .size = 38, .filled = selected},
            std::move(texts),
            ui::Node(PhIconView{selected ? PhIcon::checkCircle : PhIcon::circle, 20})
                .foregroundColor(uiColor(selected ? accent.solid : palette.ink3)))
            .padding(ui::Edges::horizontal, 14)
            .padding(ui::Edges::vertical, 12)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
            .background(shape.fill(uiColor(selected ? accent.soft : palette.surface)))
            .overlay(selected ? shape.strokeBorder(uiColor(accent.solid), 1.5)
                              : shape.strokeBorder(uiColor(palette.line), 1));
    // One choice of the type list's radio group: the filled circle says so to the eye only.
    return pressScaleButton(std::move(label),
                            [model = vm, chosen = id] { model->selectSchoolType(chosen); })
        .accessibilityToggle(selected);
}

ui::Node SubjectChoiceChip::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel& m = *vm;
    const auto style = subjectStyle(key);
    const Accent accent = subjectKeyAccent(m, palette, key);
    // The check takes the place of the subject's symbol while the chip is on; off, a key without a
    // style shows the bookmark.
    const PhIcon icon = on ? PhIcon::check : (style ? style->symbol : PhIcon::bookBookmark);
    ui::Node label =
        ui::HStack({.spacing = 6},
                   ui::Node(PhIconView{icon, 14})
                       .foregroundColor(uiColor(on ? accent.text : palette.ink3)),
                   styledText(tr(m, subject.str("key")), ui::TextStyle::footnote,
                              uiColor(on ? accent.text : palette.ink2), ui::FontWeight::semibold))
            .padding(ui::Edges::horizontal, 12)
            .padding(ui::Edges::vertical, 8)
            .background(ui::Capsule().fill(uiColor(on ? accent.soft : palette.sunken)))
            .overlay(ui::Capsule().strokeBorder(uiColor(on ? accent.solid : palette.line), 1));
    // The same handler adds and removes, since the model does the toggling and is not told the
    // state shown here. The key is copied into the handler, which therefore does not depend on
    // this view when the tap comes.
    return pressScaleButton(
               std::move(label),
               [model = vm, toggled = key] { model->toggleSubjectInSchedule(toggled); })
        .accessibilityToggle(on);
}

} // namespace qb
