#include "home/SchoolPickerModalView.h"

#include "core/content/TextTemplate.h"
#include "home/HomeLook.h"
#include "home/ShownSubjectCount.h"
#include "home/SubjectOrder.h"
#include "model/AppModel.h"
#include "theme/SchoolTypeIcon.h"
#include "theme/Subject.h"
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

namespace qb {

namespace {

ui::Node typeRow(AppModel& vm, const Palette& palette, const J& type) {
    const Accent& accent = palette.accent;
    const std::string id = type.str("id");
    const bool selected = vm.schoolType() == id;
    const auto count = static_cast<std::int64_t>(type.strs("subjects").size());
    ui::Node texts = ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
        ui::HStack(
            {.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 8},
            styledText(tr(vm, type.str("titleKey")), ui::TextStyle::subheadline,
                       uiColor(palette.ink), ui::FontWeight::semibold),
            ui::Spacer(4),
            styledText(fillTemplate(tr(vm, "school_count_fmt"), {count}), ui::TextStyle::caption,
                       uiColor(selected ? accent.text : palette.ink3), ui::FontWeight::medium)),
        styledText(tr(vm, type.str("descKey")), ui::TextStyle::footnote, uiColor(palette.ink2))
            .multilineTextAlignment(ui::HorizontalAlignment::leading)
            .fixedSize(false, true));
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
    AppModel* m = &vm;
    return pressScaleButton(std::move(label), [m, id] { m->selectSchoolType(id); });
}

ui::Node subjectChip(AppModel& vm, const Palette& palette, const J& subject,
                     const SubjectKeys& active) {
    const std::string key = subject.str("icon");
    const bool on = active.contains(key);
    const auto style = subjectStyle(key);
    const Accent accent = subjectKeyAccent(vm, palette, key);
    const PhIcon icon = on ? PhIcon::check : (style ? style->symbol : PhIcon::bookBookmark);
    ui::Node label =
        ui::HStack({.spacing = 6},
                   ui::Node(PhIconView{icon, 14})
                       .foregroundColor(uiColor(on ? accent.text : palette.ink3)),
                   styledText(tr(vm, subject.str("key")), ui::TextStyle::footnote,
                              uiColor(on ? accent.text : palette.ink2), ui::FontWeight::semibold))
            .padding(ui::Edges::horizontal, 12)
            .padding(ui::Edges::vertical, 8)
            .background(ui::Capsule().fill(uiColor(on ? accent.soft : palette.sunken)))
            .overlay(ui::Capsule().strokeBorder(uiColor(on ? accent.solid : palette.line), 1));
    AppModel* m = &vm;
    return pressScaleButton(std::move(label), [m, key] { m->toggleSubjectInSchedule(key); })
        .accessibilityToggle(on);
}

} // namespace

ui::Node SchoolPickerModalView::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel& m = *vm;
    AppModel* mp = vm;
    const SubjectKeys active = m.activeSubjectKeys();
    std::vector<J> open;
    for (const J& subject : m.content().subjects)
        if (isOpenSubject(subject))
            open.push_back(subject);
    const ShownSubjectCount count = shownSubjectCount(m);
    const std::string shown = fillTemplate(tr(m, "school_shown_fmt"), {count.shown, count.open});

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

    std::vector<ui::Node> rows;
    int position = 0;
    for (const J& type : m.content().schoolTypes)
        rows.push_back(typeRow(m, palette, type).id(std::to_string(position++)));
    std::vector<ui::Node> chips;
    position = 0;
    for (const J& subject : open)
        chips.push_back(subjectChip(m, palette, subject, active).id(std::to_string(position++)));

    ui::Node middle = ui::ScrollView(
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 16},
                   styledText(tr(m, "school_picker_sub"), ui::TextStyle::subheadline,
                              uiColor(palette.ink2))
                       .fixedSize(false, true),
                   ui::VStack({.spacing = 10}, std::move(rows)), lineRule(palette),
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
