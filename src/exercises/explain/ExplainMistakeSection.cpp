#include "exercises/explain/ExplainMistakeSection.h"

#include "core/study/SmartExplain.h"
#include "core/study/StudyBank.h"
#include "exercises/explain/AskAssistantButton.h"
#include "exercises/explain/SmartExplainCard.h"
#include "model/AppModel.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "ui/Layout.h"

namespace qb {

SmartExplanation ExplainMistakeSection::computedExplanation() const {
    if (slides.empty() && notes.empty() && subjectKey) {
        auto [subjectSlides, subjectNotes] =
            StudyBank::slidesForSubject(vm->content(), *subjectKey);
        return SmartExplain::explain(prompt, correctText, explicitExpl, subjectSlides,
                                     subjectNotes);
    }
    return SmartExplain::explain(prompt, correctText, explicitExpl, slides, notes);
}

ui::Node ExplainMistakeSection::body(ui::ViewContext& context) const {
    const ui::State<bool> open = context.state(false);
    const Content& content = vm->content();
    const UiLang lang = vm->lang();

    auto toggle = [open] { open.set(!open.get()); };
    QuillAiContext about;
    about.subjectKey = subjectKey;
    if (subjectKey) {
        about.subjectLabel = content.tr(*subjectKey, lang);
    }
    about.question = prompt;
    about.correctAnswer = correctText;
    about.slideContext = explicitExpl;
    // A button that does not fit beside the other goes to the next line, its label whole.
    ui::Node buttons =
        ui::Flow(8,
                 styledButton(PhLabel{content.tr("explain_button", lang), PhIcon::lightbulb, 15},
                              toggle, ChipStyle{}),
                 askAssistantButton(*vm, std::move(about)))
            .padding(ui::Edges::top, 4);

    ui::Node card;
    if (open.get()) {
        SmartExplanation explanation = computedExplanation();
        if (explanation.isEmpty()) {
            SmartExplanation fallback;
            fallback.explicitExpl = content.tr("explain_fallback", lang);
            explanation = std::move(fallback);
        }
        card = ui::Node(SmartExplainCard{vm, std::move(explanation)})
                   .transition(ui::Transition::fade());
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 6},
                      std::move(buttons), std::move(card))
        .animation(animationUnlessReduced(Motion::settle, context.reduceMotion()), open.get());
}

} // namespace qb
