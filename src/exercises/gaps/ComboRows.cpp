#include "exercises/gaps/ComboRows.h"

#include "exercises/contract/ExerciseScaffold.h"

namespace qb {

ui::Node ComboRows::body(ui::ViewContext& context) const {
    ui::State<GapModel> state = context.state(GapModel(blanks, revealMean));
    const Feedback& fb = state->feedback();
    auto answers = std::make_shared<const std::vector<std::string>>(expected);
    return ExerciseScaffold{in.vm,
                            in.title,
                            in.sub,
                            in.tr("check"),
                            [state, answers, tr = in.translator(), onDone = in.onDone] {
                                state.update([&](GapModel& m) { m.check(*answers, tr, onDone); });
                            },
                            fb.text,
                            fb.kind,
                            true,
                            [state, content = content] {
                                return content ? content(state, state->revealed()) : ui::Node();
                            }};
}

} // namespace qb
