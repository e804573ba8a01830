#include "exercises/letters/LettersEx.h"

#include "exercises/contract/CheckedExercise.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

namespace {

using LettersSpecRef = std::shared_ptr<const LettersSpec>;

ui::Binding<std::string> lettersField(const ui::State<LettersModel>& state, std::size_t number) {
    return ui::Binding<std::string>(
        [state, number] { return state->field(number); },
        [state, number](std::string text) {
            if (state->field(number) != text)
                state.update([&](LettersModel& m) { m.setField(number, std::move(text)); });
        });
}

// The rows of runs and fields, in one column.
ui::Node lettersRows(const LettersSpec& spec, const ui::State<LettersModel>& state,
                     const Palette& palette) {
    std::vector<ui::Node> column;
    for (std::size_t r = 0; r < spec.rows.size(); ++r) {
        const LettersRow& row = spec.rows[r];
        if (row.num)
            column.push_back(ui::Text(*row.num).foregroundColor(ui::Color::secondary));
        std::vector<ui::Node> flow;
        for (std::size_t p = 0; p < row.parts.size(); ++p) {
            const LettersPart& part = row.parts[p];
            if (!part.field) {
                flow.push_back(ui::Text(part.text).foregroundColor(ui::Color::primary));
                continue;
            }
            flow.push_back(ui::Node(WordField{.value = lettersField(state, part.number),
                                              .mark = state->mark(part.number, part.text),
                                              .palette = palette,
                                              .compact = true,
                                              .name = row.askedAt(p)})
                               .frame(ui::FrameSpec{.width = 60})
                               .id("f" + std::to_string(part.number)));
        }
        column.push_back(FlowLayout{4}(std::move(flow)).id("r" + std::to_string(r)));
        if (state->revealed()) {
            if (row.czech)
                column.push_back(Meaning{.text = *row.czech, .palette = palette, .visible = true});
            if (row.mean)
                column.push_back(Meaning{.text = *row.mean, .palette = palette, .visible = true});
        }
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                      std::move(column));
}

} // namespace

ui::Node LettersEx::body(ui::ViewContext& context) const {
    ui::State<LettersModel> state = context.state(initial);
    auto spec = std::make_shared<const LettersSpec>(LettersSpec::read(in.spec));
    return checkedExercise(
        in, state, [spec](const LettersModel& m) { return m.check(*spec); },
        [in = in, spec, state] {
            const Palette palette = in.palette();
            return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                              ui::If(spec->needsUmlautHint(), Hint{in.tr("hint_umlauts")}),
                              QuestionCard{.content = [spec, state, palette] {
                                  return lettersRows(*spec, state, palette);
                              }});
        });
}

} // namespace qb
