#include "practice/math/MathPracticeScreen.h"

#include "core/answers/GridDrawing.h"
#include "exercises/contract/ExerciseScaffold.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "practice/math/MathGrid.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"
#include "ui/State.h"
#include "ui/Text.h"

#include <string_view>

namespace qb {

namespace {

using MathStateRef = ui::State<MathPracticeState>;

Mark markOf(const MathPracticeState& s, std::size_t i) {
    const auto found = s.marks.find(i);
    return found == s.marks.end() ? Mark() : Mark(found->second);
}

ui::Node drawingAnswer(AppModel* vm, const MathStateRef& state, std::size_t index,
                       const std::string& spec, const Palette& palette) {
    const auto placed = state->answers.points.find(index);
    std::vector<GridPoint> user =
        placed == state->answers.points.end() ? std::vector<GridPoint>{} : placed->second;
    return ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
        ui::Text(tr(*vm, "math_draw_hint"))
            .font(ui::Font::system(ui::TextStyle::caption))
            .foregroundColor(ui::Color::secondary),
        MathGrid{mathDrawGiven(spec), std::move(user), mathDrawNeed(spec), markOf(*state, index),
                 palette,
                 [state, index](std::vector<GridPoint> next) {
                     state.update(
                         [&](MathPracticeState& s) { s.answers.points[index] = std::move(next); });
                 },
                 GridGeometry{}},
        ui::HStack(
            {.alignment = ui::VerticalAlignment::center},
            styledButton(
                ui::Text(tr(*vm, "math_undo")),
                [state, index] {
                    const auto it = state->answers.points.find(index);
                    if (it == state->answers.points.end() || it->second.empty())
                        return;
                    state.update([&](MathPracticeState& s) { s.answers.points[index].pop_back(); });
                },
                ChipStyle{.compact = true}),
            styledButton(
                ui::Text(tr(*vm, "math_clear")),
                [state, index] {
                    state.update([&](MathPracticeState& s) { s.answers.points[index].clear(); });
                },
                ChipStyle{.compact = true})));
}

ui::Node typedAnswer(AppModel* vm, const MathStateRef& state, std::size_t index,
                     std::string_view answer) {
    ui::Binding<std::string> text(
        [state, index] {
            const auto it = state->answers.text.find(index);
            return it == state->answers.text.end() ? std::string() : it->second;
        },
        [state, index](std::string v) {
            state.update([&](MathPracticeState& s) { s.answers.text[index] = std::move(v); });
        });
    return WordField{.value = std::move(text),
                     .placeholder = vm->content().tr("math_answer_ph", vm->lang()),
                     .mark = markOf(*state, index),
                     .keyboard = wantsNumberPad(answer) ? ui::KeyboardType::decimalPad
                                                        : ui::KeyboardType::text};
}

ui::Node mathCard(AppModel* vm, const MathStateRef& state, const J& problem, std::size_t index,
                  const Palette& palette) {
    const std::string spec = problem.str("answer");
    return QuestionCard{
        .number = static_cast<long long>(index + 1),
        .prompt = problem.str("prompt"),
        .mark = markOf(*state, index),
        .content = [=] {
            std::vector<ui::Node> parts;
            if (isDrawingAnswer(spec))
                parts.push_back(drawingAnswer(vm, state, index, spec, palette));
            else
                parts.push_back(typedAnswer(vm, state, index, spec));
            parts.push_back(Meaning{
                .text = problem.str("hint"), .palette = palette, .visible = state->revealed});
            return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                              std::move(parts));
        }};
}

} // namespace

ui::Node MathPracticeScreen::body(ui::ViewContext& context) const {
    MathStateRef state = context.state(MathPracticeState{});
    const std::optional<J> lesson = mathLesson(*vm, year, id);
    if (!lesson)
        return ui::Empty();
    AppModel* model = vm;
    const Content& c = vm->content();
    const std::vector<J> problems = lesson->arr("problems");
    const Palette palette = themePalette(vm->mode());
    const std::int64_t y = year;
    const std::int64_t lessonId = id;

    auto check = [model, state, problems, y, lessonId] {
        const std::optional<J> found = mathLesson(*model, y, lessonId);
        const std::string topic =
            found ? model->content().tr(found->str("titleKey"), model->lang()) : std::string();
        const MathCheckResult result = checkMathProblems(
            problems, state->answers, topic, model->mistakes(), [model] { model->bumpTick(); });
        const bool allRight = result.allRight;
        state.update([&](MathPracticeState& s) {
            s.marks = result.marks;
            s.revealed = true;
            s.feedback = model->content().tr(allRight ? "feedback_ok" : "feedback_retry_short",
                                             model->lang());
            s.kind = allRight ? "ok" : "bad";
        });
        if (allRight)
            markMathLesson(*model, y, lessonId);
    };

    return ui::Node(ExerciseScaffold{
                        .vm = vm,
                        .title = c.tr(lesson->str("exTitleKey"), vm->lang()),
                        .sub = c.tr(lesson->str("quizHeadKey"), vm->lang()),
                        .action = tr(*model, "check"),
                        .onAction = check,
                        .feedback = state->feedback,
                        .kind = state->kind,
                        .content =
                            [model, state, problems, palette] {
                                std::vector<ui::Node> cards;
                                cards.push_back(Hint{tr(*model, "math_quiz_intro")});
                                for (std::size_t i = 0; i < problems.size(); ++i)
                                    cards.push_back(mathCard(model, state, problems[i], i, palette)
                                                        .id("p" + std::to_string(i)));
                                return ui::VStack(
                                    {.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                                    std::move(cards));
                            }})
        .onChange<std::pair<std::int64_t, std::int64_t>>(
            {year, id}, [state](const auto&, const auto&) { state.set(MathPracticeState{}); });
}

} // namespace qb
