#include "exercises/openq/FreeEx.h"

#include "exercises/contract/CheckedExercise.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"

namespace qb {

namespace {

using FreeSpecRef = std::shared_ptr<const FreeSpec>;
using RevealSpecRef = std::shared_ptr<const RevealSpec>;

ui::Node openToggle(const ExerciseInputs& in, const ui::State<OpenModel>& state, std::size_t i) {
    return PillButton{in.tr("show_sample"),
                      [state, i] { state.update([&](OpenModel& m) { m.toggle(i); }); }};
}

ui::Node freeItem(const ExerciseInputs& in, const FreeSpec& spec, std::size_t i,
                  const ui::State<OpenModel>& state) {
    const Palette palette = in.palette();
    ui::Binding<std::string> value(
        [state, i] { return state->value(i); },
        [state, i](std::string text) {
            if (state->value(i) != text)
                state.update([&](OpenModel& m) { m.setValue(i, std::move(text)); });
        });
    return ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
        WordField{.value = value, .placeholder = in.tr("your_answer"), .palette = palette},
        openToggle(in, state, i),
        ui::If(state->shown(i), Meaning{.text = freeSampleText(spec.items[i], in.translator()),
                                        .palette = palette,
                                        .visible = true}));
}

ui::Node freeContent(const ExerciseInputs& in, const FreeSpecRef& spec,
                     const ui::State<OpenModel>& state) {
    std::vector<ui::Node> content;
    if (spec->tip)
        content.push_back(Hint{in.tr(*spec->tip)});
    for (std::size_t i = 0; i < spec->items.size(); ++i)
        content.push_back(QuestionCard{
            .number = static_cast<long long>(i + 1),
            .prompt = spec->items[i].question,
            .content = [in, spec, i, state] { return freeItem(in, *spec, i, state); }});
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(content));
}

ui::Node revealContent(const ExerciseInputs& in, const RevealSpecRef& spec,
                       const ui::State<OpenModel>& state) {
    std::vector<ui::Node> content;
    if (spec->note)
        content.push_back(Hint{*spec->note});
    for (std::size_t i = 0; i < spec->items.size(); ++i)
        content.push_back(QuestionCard{
            .number = static_cast<long long>(i + 1),
            .prompt = spec->items[i].prompt,
            .content = [in, spec, i, state] {
                return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                                  openToggle(in, state, i),
                                  ui::If(state->shown(i), Meaning{.text = spec->items[i].solution,
                                                                  .palette = in.palette(),
                                                                  .visible = true}));
            }});
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(content));
}

} // namespace

ui::Node FreeEx::body(ui::ViewContext& context) const {
    ui::State<OpenModel> state = context.state(initial);
    auto spec = std::make_shared<const FreeSpec>(FreeSpec::read(in.spec));
    return checkedExercise(
        in, state, [](const OpenModel& m) { return m.check(); },
        [in = in, spec, state] { return freeContent(in, spec, state); }, {.action = "finish"});
}

ui::Node RevealEx::body(ui::ViewContext& context) const {
    ui::State<OpenModel> state = context.state(initial);
    auto spec = std::make_shared<const RevealSpec>(RevealSpec::read(in.spec));
    return checkedExercise(
        in, state, [](const OpenModel& m) { return m.check(); },
        [in = in, spec, state] { return revealContent(in, spec, state); }, {.action = "finish"});
}

} // namespace qb
