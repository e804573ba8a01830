/*
 * Joins the exam's state, its faces and its clock: body makes the handles, lets ExamFaces build
 * the page from them and adds the timer that drives a running exam.
 */
#include "review/ExamScreen.h"

#include "model/AppModel.h"
#include "review/ExamFaces.h"
#include "theme/kit/ThemeEnvironment.h"

namespace qb {

ui::Node ExamScreen::body(ui::ViewContext& context) const {
    ExamHandles handles{
        context.stateWith<ExamScreenState>([this] {
            ExamScreenState initial;
            if (initialSubjectKey) {
                // An empty set stands for all subjects, so one key here narrows the exam to that
                // subject.
                initial.pickedSubjects.insert(*initialSubjectKey);
            }
            return initial;
        }),
        context.stateWith<std::shared_ptr<ExamTools>>([] { return std::make_shared<ExamTools>(); }),
    };
    ExamFaces faces{*vm, context.env<PaletteKey>(), context.env<AccentKey>(), initialSubjectKey,
                    handles};
    AppModel* model = vm;
    ExamHandles timerHandles = handles;
    // Ticks arrive in every face; only a running exam counts them.
    return faces.build().onTimer(1, [model, timerHandles] {
        const ExamScreenState& s = timerHandles.state.get();
        // Checked before the update, so idle ticks change no state and the function inside can
        // rely on an exam being there.
        if (s.exam && !s.exam->submitted && s.exam->remainingSec >= 1) {
            timerHandles.state.update(
                [model](ExamScreenState& state) { state.exam->tick(*model); });
        }
    });
}

} // namespace qb
