#include "exercises/gaps/ComboLine.h"

#include "model/AppModel.h"
#include "model/ModelText.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

ComboLine ComboLine::forLine(AppModel* vm, const WordPool& pool, const ui::State<GapModel>& rows,
                             const GapLine& line, bool revealed) {
    return ComboLine{.vm = vm,
                     .pool = pool,
                     .rows = rows,
                     .idx = line.index,
                     .answer = line.answer,
                     .prefix = line.prefix,
                     .suffix = line.suffix,
                     .meaning = line.meaning,
                     .revealed = revealed};
}

ui::Node ComboLine::body(ui::ViewContext& context) const {
    ui::State<bool> open = context.state(false);
    const Palette palette = themePalette(vm->mode());
    const std::string& pick = rows->pick(idx);
    const std::optional<bool> status = gapLineStatus(pick, answer, revealed);

    std::optional<Rgb> tone;
    PhIcon icon = PhIcon::caretUpDown;
    ui::Color iconColor = ui::Color::secondary;
    if (status) {
        tone = *status ? palette.success : palette.error;
        icon = *status ? PhIcon::checkCircle : PhIcon::xCircle;
        iconColor = uiColor(*tone);
    }
    ui::Node label =
        ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 4},
                   ui::Text(pick.empty() ? "\u2026" : pick)
                       .foregroundColor(pick.empty() ? ui::Color::secondary : ui::Color::primary)
                       .frame(ui::FrameSpec{.minWidth = 36}),
                   ui::Node(PhIconView{icon, 12}).foregroundColor(iconColor));
    ui::State<GapModel> model = rows;
    const std::size_t blank = idx;
    ui::Node chip = wordPicker(
        styledButton(
            std::move(label), [open] { open.set(true); }, ChipStyle{.compact = true, .tone = tone}),
        open.binding(), palette, pool, [model, open, blank](std::optional<std::string> word) {
            if (word && blank < model->blanks())
                model.update([&](GapModel& m) { m.choose(blank, word); });
            open.set(false);
        });

    ui::Node line;
    if (inlined) {
        line = std::move(chip);
    } else {
        std::vector<ui::Node> pieces;
        if (!prefix.empty())
            pieces.push_back(ui::Text(prefix));
        pieces.push_back(std::move(chip));
        if (!suffix.empty())
            pieces.push_back(ui::Text(suffix));
        line = FlowLayout{8}(std::move(pieces))
                   .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                        .alignment = ui::Alignment::leading});
    }
    // The meaning keeps its place while hidden, so the chip keeps its identity.
    const bool showsMeaning = revealed && meaning && !meaning->empty();
    return ui::Group(
        std::move(line),
        ui::If(showsMeaning, Meaning{.text = showsMeaning ? tr(*vm, *meaning) : std::string(),
                                     .palette = palette,
                                     .visible = true}));
}

} // namespace qb
