#include "exercises/contract/ExerciseScaffold.h"

#include "model/AppModel.h"
#include "theme/kit/ExercisePage.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/KitStyle.h"

namespace qb {

ui::Node ExerciseScaffold::body(ui::ViewContext& context) const {
    const Palette palette = themePalette(vm->mode());
    std::function<ui::Node()> extra;
    if (!feedback.empty()) {
        extra = [text = feedback, kind = kind, palette] {
            return ui::Node(FeedbackLine{text, kind, palette})
                .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
                .transition(ui::Transition::scaledAndFaded(0.96, ui::UnitPoint::leading));
        };
    }
    ui::Node page = ExercisePage{.title = title, .sub = sub, .header = header, .content = content};
    // The same text again (a repeated check) shows no new motion.
    return glassBottomBar(std::move(page), BottomAction{action, onAction, std::move(extra)})
        .animation(animationUnlessReduced(Motion::feedback, context.reduceMotion()), feedback);
}

} // namespace qb
