#include "theme/kit/QuestionWidgets.h"

#include "theme/ButtonLooks.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

ui::Node QuestionCard::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = context.env<AccentKey>();
    std::vector<ui::Node> header;
    if (number) {
        header.push_back(
            display(ui::Text(std::to_string(*number)), 19, ui::TextStyle::headline)
                .foregroundColor(uiColor(accent.text))
                .frame(ui::FrameSpec{.minWidth = 20, .alignment = ui::Alignment::leading}));
    }
    if (prompt && !prompt->empty()) {
        // Wraps onto as many lines as it needs beside the number.
        header.push_back(
            ui::Text(*prompt)
                .font(ui::Font::system(ui::TextStyle::body).weight(ui::FontWeight::semibold))
                .foregroundColor(uiColor(palette.ink))
                .frame(
                    ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading}));
    }
    std::vector<ui::Node> rows;
    if (!header.empty()) {
        rows.push_back(
            ui::HStack({.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 12},
                       std::move(header)));
    }
    if (content) {
        rows.push_back(content());
    }
    Border border = questionCardBorder(mark, palette);
    ui::Shape shape = ui::RoundedRectangle(18);
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(rows))
        .font(ui::Font::system(ui::TextStyle::body))
        .foregroundColor(uiColor(palette.ink))
        .padding(16)
        .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
        .background(shape.fill(uiColor(palette.surface)))
        .overlay(shape.strokeBorder(uiColor(border.color), border.width))
        // The border change on a new mark animates even with Reduce Motion on.
        .animation(animation(Motion::settle).evenWithReduceMotion(), mark);
}

ui::Node OptionChip::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    OptionChipLook look = optionChipLook(selected, mark, palette, context.env<AccentKey>());
    bool reduce = context.reduceMotion();
    ui::Shape shape = ui::RoundedRectangle(14);
    ui::Node label =
        ui::HStack({.spacing = 12},
                   PhIconView{look.icon, 20}.body(context).foregroundColor(uiColor(look.iconColor)),
                   ui::Text(text)
                       .font(ui::Font::system(ui::TextStyle::body))
                       .foregroundColor(uiColor(palette.ink))
                       .multilineTextAlignment(ui::HorizontalAlignment::leading)
                       .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                            .alignment = ui::Alignment::leading}))
            .padding(ui::EdgeInsets::symmetric(14, 13))
            .background(shape.fill(uiColor(look.box.fill)))
            .overlay(shape.strokeBorder(uiColor(look.box.border), look.box.borderWidth))
            .contentShape(shape);
    // The chip reads Reduce Motion already: its button is built in place, so a tap builds no
    // further view around a copy of its label.
    return pressScaleButton(std::move(label), action, reduce)
        .accessibilityToggle(selected)
        .animation(animationUnlessReduced(Motion::settle, reduce), mark)
        .animation(animationUnlessReduced(Motion::press, reduce), selected);
}

ui::Node WordField::body(ui::ViewContext& context) const {
    const Palette& colors = context.env<PaletteKey>();
    ui::State<bool> focused = context.state(false);
    AnswerLook look = wordFieldLook(*focused, mark, colors, context.env<AccentKey>());
    bool reduce = context.reduceMotion();
    std::vector<ui::Node> parts;
    if (leadingIcon && !compact) {
        parts.push_back(
            ui::Node(PhIconView{*leadingIcon, 17}).foregroundColor(uiColor(colors.ink3)));
    }
    ui::Node input =
        secure ? ui::SecureField(placeholder, value)
               : ui::TextField(placeholder, value,
                               onSubmit ? ui::SubmitLabel::done : ui::SubmitLabel::automatic);
    if (onSubmit)
        input.onSubmit(onSubmit);
    if (!name.empty())
        input.accessibilityLabel(name);
    if (keyboard != ui::KeyboardType::text)
        input.keyboardType(keyboard);
    parts.push_back(std::move(input)
                        .focused(focused.binding())
                        .multilineTextAlignment(compact ? ui::HorizontalAlignment::center
                                                        : ui::HorizontalAlignment::leading));
    if (auto icon = markIcon(mark, colors); icon && !compact) {
        parts.push_back(ui::Node(PhIconView{icon->icon, 18}).foregroundColor(uiColor(icon->color)));
    }
    ui::Shape shape = ui::RoundedRectangle(compact ? 9 : 12);
    return ui::HStack({.spacing = 8}, std::move(parts))
        .padding(compact ? ui::EdgeInsets::symmetric(8, 7) : ui::EdgeInsets::symmetric(14, 12))
        .background(shape.fill(uiColor(look.fill)))
        .overlay(shape.strokeBorder(uiColor(look.border), look.borderWidth))
        .animation(animationUnlessReduced(Motion::settle, reduce), mark)
        .animation(animationUnlessReduced(Motion::press, reduce), *focused);
}

ui::Node WordSlot::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    ui::Shape shape = ui::RoundedRectangle(14);
    ui::Node slot =
        (content ? content() : ui::Empty())
            .frame(ui::FrameSpec{
                .maxWidth = ui::infinity, .minHeight = 44, .alignment = ui::Alignment::leading})
            .padding(8)
            .background(shape.fill(uiColor(palette.sunken)));
    if (empty) {
        slot.overlay(shape.strokeBorder(uiColor(palette.ink3, 0.6),
                                        ui::StrokeStyle{.width = 1.5, .dash = {5, 4}}));
    }
    return slot;
}

ui::Node SegChip::body(ui::ViewContext&) const {
    return styledButton(ui::Text(label), action, ChipStyle{.selected = selected})
        .accessibilityToggle(selected);
}

ui::Node WordChip::body(ui::ViewContext&) const {
    return styledButton(ui::Text(text), action, ChipStyle{.compact = true});
}

} // namespace qb
