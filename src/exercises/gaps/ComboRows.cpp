#include "exercises/gaps/ComboRows.h"

#include "exercises/contract/CheckedExercise.h"

namespace qb {

ui::Node ComboRows::body(ui::ViewContext& context) const {
    ui::State<GapModel> state = context.state(GapModel(blanks, revealMean));
    auto answers = std::make_shared<const std::vector<std::string>>(expected);
    return checkedExercise(
        in, state, [answers](const GapModel& m) { return m.check(*answers); },
        [state, content = content] {
            return content ? content(state, state->revealed()) : ui::Node();
        });
}

} // namespace qb
