#include "exercises/choice/ChoiceEx.h"

#include "exercises/contract/CheckedExercise.h"
#include "exercises/explain/ExplainMistakeSection.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/QuestionWidgets.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"

namespace qb {

namespace {

using ChoiceSpecRef = std::shared_ptr<const ChoiceSpec>;

// The explanation of a wrong or missing pick, shown under its question after a check, drawn
// from the subject's slides.
ui::Node choiceExplanation(const ExerciseInputs& in, const ChoiceSpec& spec, std::size_t i,
                           const std::string& subjectKey) {
    return ExplainMistakeSection{
        in.vm, spec.questions[i].prompt, spec.correctText(i), spec.explanation(i), subjectKey, {},
        {}};
}

ui::Node choiceAnswers(const ExerciseInputs& in, const ChoiceSpec& spec, std::size_t i,
                       const ui::State<ChoiceModel>& state, const std::string& subjectKey) {
    const ChoiceQuestion& q = spec.questions[i];
    const ChoiceModel& model = *state;
    std::vector<ui::Node> chips;
    chips.reserve(q.options.size());
    for (std::size_t k = 0; k < q.options.size(); ++k) {
        const auto option = static_cast<std::int64_t>(k);
        chips.push_back(
            ui::Node(OptionChip{.text = q.options[k],
                                .selected = model.pick(i) == option,
                                .mark = model.mark(i, option, q.correct),
                                .action =
                                    [state, i, option] {
                                        state.update([&](ChoiceModel& m) { m.choose(i, option); });
                                    }})
                .id(std::to_string(k)));
    }
    std::vector<ui::Node> rows;
    rows.push_back(
        ui::VStack({.alignment = ui::HorizontalAlignment::center, .spacing = 8}, std::move(chips))
            .accessibilityRadioGroup(q.prompt));
    if (model.revealed()) {
        const Palette palette = in.palette();
        if (i < spec.meanings.size())
            rows.push_back(
                Meaning{.text = in.tr(spec.meanings[i]), .palette = palette, .visible = true});
        if (i < spec.expls.size())
            rows.push_back(Meaning{.text = spec.expls[i], .palette = palette, .visible = true});
        if (q.expl)
            rows.push_back(Meaning{.text = *q.expl, .palette = palette, .visible = true});
        if (model.pick(i) != q.correct)
            rows.push_back(choiceExplanation(in, spec, i, subjectKey));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(rows));
}

ui::Node choiceContent(const ExerciseInputs& in, const ChoiceSpecRef& spec,
                       const ui::State<ChoiceModel>& state, const std::string& subjectKey) {
    std::vector<ui::Node> cards;
    cards.reserve(spec->questions.size());
    for (std::size_t i = 0; i < spec->questions.size(); ++i)
        cards.push_back(QuestionCard{.number = static_cast<long long>(i + 1),
                                     .prompt = spec->questions[i].prompt,
                                     .content = [in, spec, i, state, subjectKey] {
                                         return choiceAnswers(in, *spec, i, state, subjectKey);
                                     }});
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(cards));
}

} // namespace

ui::Node ChoiceEx::body(ui::ViewContext& context) const {
    ui::State<ChoiceModel> state = context.state(initial);
    const std::string subjectKey = effectiveSubjectKey(context.env<StudySubjectKey>());
    auto spec = std::make_shared<const ChoiceSpec>(ChoiceSpec::read(in.spec));
    return checkedExercise(
        in, state, [spec](const ChoiceModel& m) { return m.check(*spec); },
        [in = in, spec, state, subjectKey] { return choiceContent(in, spec, state, subjectKey); },
        {.wrong = "feedback_retry_short", .mistakesSubject = subjectKey});
}

} // namespace qb
