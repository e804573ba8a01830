#include "exercises/typed/TypedEx.h"

#include "exercises/contract/CheckedExercise.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"

namespace qb {

namespace {

using TypedSpecRef = std::shared_ptr<const TypedSpec>;

ui::Binding<std::string> typedField(const ui::State<TypedModel>& state, std::size_t row,
                                    std::size_t index) {
    return ui::Binding<std::string>(
        [state, row, index] { return state->field(row, index); },
        [state, row, index](std::string text) {
            if (state->field(row, index) != text)
                state.update([&](TypedModel& m) { m.setField(row, index, std::move(text)); });
        });
}

ui::Node typedRowContent(const ExerciseInputs& in, const TypedSpec& spec, std::size_t i,
                         const ui::State<TypedModel>& state) {
    const TypedRow& row = spec.rows[i];
    const Palette palette = in.palette();
    std::vector<ui::Node> parts;
    for (std::size_t j = 0; j < row.fieldCount(); ++j)
        parts.push_back(
            WordField{.value = typedField(state, i, j),
                      .placeholder = j < row.hints.size() ? row.hints[j] : in.tr("your_answer"),
                      .mark = state->mark(spec, i, j),
                      .palette = palette});
    if (state->revealed()) {
        if (row.meaning)
            parts.push_back(
                Meaning{.text = in.tr(*row.meaning), .palette = palette, .visible = true});
        if (row.mean)
            parts.push_back(Meaning{.text = in.tr(*row.mean), .palette = palette, .visible = true});
        if (row.german)
            parts.push_back(Meaning{.text = *row.german, .palette = palette, .visible = true});
        if (row.shown)
            parts.push_back(Meaning{.text = *row.shown, .palette = palette, .visible = true});
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(parts));
}

ui::Node typedContent(const ExerciseInputs& in, const TypedSpecRef& spec,
                      const ui::State<TypedModel>& state) {
    std::vector<ui::Node> content;
    if (spec->note)
        content.push_back(Hint{*spec->note});
    if (spec->sample)
        content.push_back(Hint{*spec->sample});
    if (spec->bank)
        content.push_back(Hint{in.tr("wordbank") + " " + *spec->bank});
    if (spec->needsUmlautHint())
        content.push_back(Hint{in.tr("hint_umlauts")});
    for (std::size_t i = 0; i < spec->rows.size(); ++i)
        content.push_back(QuestionCard{
            .number = static_cast<long long>(i + 1),
            .prompt = spec->rows[i].prompt,
            .content = [in, spec, i, state] { return typedRowContent(in, *spec, i, state); }});
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(content));
}

} // namespace

ui::Node TypedEx::body(ui::ViewContext& context) const {
    ui::State<TypedModel> state = context.state(initial);
    auto spec = std::make_shared<const TypedSpec>(TypedSpec::read(in.spec));
    return checkedExercise(
        in, state, [spec](const TypedModel& m) { return m.check(*spec); },
        [in = in, spec, state] { return typedContent(in, spec, state); });
}

} // namespace qb
