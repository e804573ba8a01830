#include "exercises/table/TableEx.h"

#include "exercises/contract/CheckedExercise.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

namespace {

using TableSpecRef = std::shared_ptr<const TableSpec>;

ui::Binding<std::string> tableField(const ui::State<TableModel>& state, std::size_t number) {
    return ui::Binding<std::string>(
        [state, number] { return state->field(number); },
        [state, number](std::string text) {
            if (state->field(number) != text)
                state.update([&](TableModel& m) { m.setField(number, std::move(text)); });
        });
}

ui::Node tableRows(const TableSpec& spec, std::size_t noun, const ui::State<TableModel>& state,
                   const Palette& palette) {
    std::vector<ui::Node> cells;
    for (std::size_t p = 0; p < spec.persons.size(); ++p) {
        // The label column is 12 points from the fields: 8 of grid spacing and 4 of its own.
        cells.push_back(ui::Text(spec.persons[p])
                            .foregroundColor(uiColor(palette.ink2))
                            .padding(ui::Edges::trailing, 4));
        cells.push_back(
            ui::Node(WordField{.value = tableField(state, noun * spec.persons.size() + p),
                               .placeholder = "",
                               .mark = state->mark(spec, noun, p),
                               .palette = palette,
                               .compact = true,
                               // Named by its card and row, as in "sein, du".
                               .name = spec.nouns[noun] + ", " + spec.persons[p]})
                .frame(ui::FrameSpec{.maxWidth = ui::infinity}));
    }
    return ui::Grid({ui::GridItem::flexible(10, 96), ui::GridItem::flexible()},
                    {.spacing = 8, .alignment = ui::HorizontalAlignment::leading},
                    std::move(cells));
}

ui::Node tableContent(const ExerciseInputs& in, const TableSpecRef& spec,
                      const ui::State<TableModel>& state) {
    const Palette palette = in.palette();
    std::vector<ui::Node> cards;
    for (std::size_t n = 0; n < spec->nouns.size(); ++n)
        cards.push_back(ui::Node(QuestionCard{.prompt = spec->nouns[n],
                                              .content =
                                                  [spec, n, state, palette] {
                                                      return tableRows(*spec, n, state, palette);
                                                  }})
                            .id(std::to_string(n)));
    return ui::Grid({ui::GridItem::adaptive(280)},
                    {.spacing = 12, .alignment = ui::HorizontalAlignment::center},
                    std::move(cards));
}

} // namespace

ui::Node TableEx::body(ui::ViewContext& context) const {
    ui::State<TableModel> state = context.state(initial);
    auto spec = std::make_shared<const TableSpec>(TableSpec::read(in.spec));
    return checkedExercise(
        in, state, [spec](const TableModel& m) { return m.check(*spec); },
        [in = in, spec, state] { return tableContent(in, spec, state); });
}

} // namespace qb
