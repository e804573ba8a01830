#include "home/SchoolTypePill.h"

#include "home/HomeLook.h"
#include "model/AppModel.h"
#include "theme/SchoolTypeIcon.h"
#include "theme/kit/Badge.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/QuestionWidgets.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

namespace qb {

ui::Node SchoolTypePill::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = palette.accent;
    // Any stored type but "all" counts, even one the content no longer lists.
    const bool customised = vm->schoolType() != "all";
    const ui::Color iconColor = uiColor(customised ? accent.text : palette.ink2);
    const ui::Color nameColor = uiColor(customised ? accent.text : palette.ink);
    const ui::Color caretColor = uiColor(customised ? accent.text : palette.ink3);
    ui::Node label =
        ui::HStack({.spacing = 6},
                   ui::Node(PhIconView{schoolTypeIcon(vm->schoolIconKey()), 14})
                       .foregroundColor(iconColor),
                   styledText(vm->schoolDisplayName(), ui::TextStyle::caption, nameColor,
                              ui::FontWeight::semibold)
                       .lineLimit(1),
                   ui::Node(PhIconView{PhIcon::caretDown, 12}).foregroundColor(caretColor))
            .padding(ui::Edges::horizontal, 12)
            .padding(ui::Edges::vertical, 7)
            .background(ui::Capsule().fill(uiColor(customised ? accent.soft : palette.sunken)))
            .overlay(ui::Capsule().strokeBorder(
                customised ? uiColor(accent.solid, 0.35) : uiColor(palette.line), 1));
    AppModel* m = vm;
    return pressScaleButton(std::move(label), [m] { m->schoolPickerOpen.set(true); });
}

ui::Node SchoolSetupCard::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel* m = vm;
    ui::Node header = ui::HStack(
        {.alignment = ui::VerticalAlignment::top, .spacing = 12},
        Badge{.symbol = PhIcon::graduationCap, .size = 38, .filled = true},
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
                   styledText(tr(*m, "school_home_setup_title"), ui::TextStyle::headline,
                              uiColor(palette.ink), ui::FontWeight::semibold),
                   styledText(tr(*m, "school_home_setup_sub"), ui::TextStyle::subheadline,
                              uiColor(palette.ink2))
                       .fixedSize(false, true)),
        ui::Spacer(4),
        ui::Button(
            ui::Node(PhIconView{PhIcon::x, 16}).foregroundColor(uiColor(palette.ink3)).padding(6),
            [m] { m->dismissSchoolSetup(); })
            .accessibilityLabel(tr(*m, "school_dismiss")));
    std::vector<ui::Node> chips;
    int position = 0;
    for (const J& type : m->content().schoolTypes) {
        const std::string id = type.str("id");
        const bool selected = m->schoolConfigured() && m->schoolType() == id;
        chips.push_back(ui::Node(SegChip{tr(*m, type.str("titleKey")), selected,
                                         [m, id] { m->selectSchoolType(id); }})
                            .id(std::to_string(position++)));
    }
    ui::Node customise =
        ui::HStack({}, ui::Spacer(),
                   ui::Button(styledText(tr(*m, "school_customize_title"), ui::TextStyle::footnote,
                                         uiColor(palette.accent.text), ui::FontWeight::semibold),
                              [m] { m->schoolPickerOpen.set(true); }));
    return GlassCard{ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 12}, std::move(header),
        FlowLayout{8}(std::move(chips)).accessibilityRadioGroup(), std::move(customise))};
}

} // namespace qb
