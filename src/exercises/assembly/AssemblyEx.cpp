#include "exercises/assembly/AssemblyEx.h"

#include "exercises/contract/CheckedExercise.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"

namespace qb {

namespace {

using AssemblySpecRef = std::shared_ptr<const AssemblySpec>;

ui::Node assemblyItem(const ExerciseInputs& in, const AssemblySpec& spec, std::size_t i,
                      const ui::State<AssemblyModel>& state) {
    const std::vector<std::string>& words = spec.items[i].words;
    const auto chips = [&](const std::vector<std::size_t>& indices, bool inSlot) {
        std::vector<ui::Node> out;
        for (std::size_t k : indices) {
            if (k >= words.size())
                continue;
            out.push_back(ui::Node(WordChip{words[k],
                                            [state, i, k, inSlot] {
                                                state.update([&](AssemblyModel& m) {
                                                    if (inSlot)
                                                        m.putBack(i, k);
                                                    else
                                                        m.place(i, k);
                                                });
                                            }})
                              .id(std::to_string(k)));
        }
        return FlowLayout{6}(std::move(out));
    };
    const std::vector<std::size_t>& placed = state->placed(i);
    std::vector<ui::Node> rows;
    rows.push_back(WordSlot{placed.empty(), [slot = std::make_shared<ui::Node>(
                                                 chips(placed, true))] { return *slot; }});
    rows.push_back(chips(state->pool(i), false));
    if (state->revealed() && i < spec.meanings.size())
        rows.push_back(
            Meaning{.text = in.tr(spec.meanings[i]), .palette = in.palette(), .visible = true});
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(rows));
}

ui::Node assemblyContent(const ExerciseInputs& in, const AssemblySpecRef& spec,
                         const ui::State<AssemblyModel>& state) {
    std::vector<ui::Node> cards;
    for (std::size_t i = 0; i < spec->items.size(); ++i)
        cards.push_back(QuestionCard{
            .number = static_cast<long long>(i + 1),
            .prompt = spec->items[i].prompt,
            .content = [in, spec, i, state] { return assemblyItem(in, *spec, i, state); }});
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(cards));
}

} // namespace

ui::Node AssemblyEx::body(ui::ViewContext& context) const {
    auto spec = std::make_shared<const AssemblySpec>(AssemblySpec::read(in.spec));
    ui::State<AssemblyModel> state =
        context.stateWith<AssemblyModel>([&] { return AssemblyModel(*spec, random); });
    return checkedExercise(
        in, state, [spec](const AssemblyModel& m) { return m.check(*spec); },
        [in = in, spec, state] { return assemblyContent(in, spec, state); },
        {.wrong = "feedback_sentences"});
}

} // namespace qb
