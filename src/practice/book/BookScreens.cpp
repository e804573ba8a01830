#include "practice/book/BookScreens.h"

#include "core/content/TextTemplate.h"
#include "exercises/dispatch/DispatchExercise.h"
#include "exercises/explain/ExplainMistakeSection.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "practice/book/LitQuizModel.h"
#include "practice/quiz/QuizSpecs.h"
#include "theme/Motion.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/ExercisePage.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"
#include "ui/State.h"
#include "ui/Text.h"

#include <algorithm>

namespace qb {

namespace {

using LitQuizRef = ui::State<LitQuizModel>;

ui::Node bookQuizOptions(AppModel* vm, const LitQuizRef& state, const BookQuestion& q,
                         const std::string& topic) {
    std::vector<ui::Node> chips;
    for (std::size_t k = 0; k < q.options.size(); ++k) {
        const auto option = static_cast<std::int64_t>(k);
        const LitQuizModel& m = *state;
        Mark mark;
        if (m.answered) {
            if (option == q.correct)
                mark = true;
            else if (option == m.picked)
                mark = false;
        }
        chips.push_back(ui::Node(OptionChip{.text = q.options[k],
                                            .selected = m.answered && m.picked == option,
                                            .mark = mark,
                                            .action =
                                                [vm, state, q, option, topic] {
                                                    state.update([&](LitQuizModel& s) {
                                                        s.tap(q, option, topic, vm->mistakes(),
                                                              [vm] { vm->bumpTick(); });
                                                    });
                                                }})
                            .id(std::to_string(k)));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::center, .spacing = 8},
                      std::move(chips))
        .accessibilityRadioGroup(q.prompt);
}

ui::Node litQuizContent(AppModel* vm, const LitQuizRef& state, const J& book,
                        const std::vector<J>& questions, const Palette& palette) {
    const LitQuizModel& m = *state;
    const auto total = static_cast<std::int64_t>(questions.size());
    const std::string scoreText = fillTemplate(tr(*vm, "lit_score_fmt"), {m.score, total});
    if (m.finished) {
        return QuestionCard{.content = [=] {
            return ui::VStack(
                {.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                display(ui::Node(PhLabel{tr(*vm, "lit_finished"), PhIcon::medal, 22}), 24,
                        ui::TextStyle::title2),
                ui::Text(tr(*vm, "lit_finished_text")).foregroundColor(uiColor(palette.ink2)),
                display(ui::Text(scoreText).font(
                            ui::Font::system(ui::TextStyle::title2).monospacedDigit()),
                        22, ui::TextStyle::title2));
        }};
    }
    if (m.idx >= questions.size())
        return ui::Empty();
    const BookQuestion q = BookQuestion::read(questions[m.idx]);
    const std::string topic = book.str("title");
    const double progress =
        static_cast<double>(static_cast<std::int64_t>(m.idx) + (m.answered ? 1 : 0)) /
        static_cast<double>(std::max<std::int64_t>(total, 1));
    ui::Node header =
        ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 12},
                   ui::Text(fillTemplate(tr(*vm, "lit_question_fmt"),
                                         {static_cast<std::int64_t>(m.idx) + 1, total})),
                   ProgressBar{.value = progress}, ui::Text(scoreText))
            .font(ui::Font::system(ui::TextStyle::footnote)
                      .weight(ui::FontWeight::semibold)
                      .monospacedDigit())
            .foregroundColor(uiColor(palette.ink2));
    const std::vector<J> notes = book.arr("notes");
    ui::Node card = QuestionCard{.content = [=] {
        std::vector<ui::Node> parts;
        parts.push_back(display(ui::Text(q.prompt), 22, ui::TextStyle::title3)
                            .fixedSize(false, true)
                            .padding(ui::Edges::bottom, 6));
        parts.push_back(bookQuizOptions(vm, state, q, topic));
        if (state->answered) {
            parts.push_back(
                Meaning{.text = q.expl.value_or(""), .palette = palette, .visible = true});
            if (state->picked != q.correct)
                parts.push_back(
                    ExplainMistakeSection{vm, q.prompt, q.correctText(), q.expl, "cz", {}, notes});
        }
        return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                          std::move(parts));
    }};
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                      std::move(header), std::move(card));
}

} // namespace

ui::Node LitQuizScreen::body(ui::ViewContext& context) const {
    LitQuizRef state = context.state(LitQuizModel{});
    const std::optional<J> book = vm->content().book(id);
    if (!book)
        return ui::Empty();
    AppModel* model = vm;
    const Content& c = vm->content();
    const std::vector<J> questions = book->arr("quiz");
    const Palette palette = themePalette(vm->mode());
    const std::string bookId = id;
    const bool answered = state->answered;

    ExercisePage page{c.tr(book->str("quizTitle"), vm->lang()),
                      c.tr(book->str("quizSub"), vm->lang()), true,
                      [model, state, book = *book, questions, palette, answered,
                       reduce = context.reduceMotion()] {
                          return litQuizContent(model, state, book, questions, palette)
                              .animation(animationUnlessReduced(Motion::settle, reduce), answered);
                      }};
    const std::optional<std::string> action = state->actionKey(questions.size());
    ui::Node bar = ui::If(action.has_value(),
                          ui::Node(BottomAction{action ? c.tr(*action, vm->lang()) : "",
                                                [model, state, bookId, count = questions.size()] {
                                                    bool finishedNow = false;
                                                    state.update([&](LitQuizModel& s) {
                                                        finishedNow = s.advance(count);
                                                    });
                                                    if (finishedNow)
                                                        model->markBookQuiz(bookId);
                                                },
                                                {}}));
    return ui::Node(page).safeAreaBar(ui::Edges::bottom, std::move(bar), 8);
}

ui::Node PlotScreen::body(ui::ViewContext&) const {
    const std::optional<J> book = vm->content().book(id);
    if (!book)
        return ui::Empty();
    const std::string title = vm->content().tr(book->str("plotTitle"), vm->lang());
    AppModel* model = vm;
    return DispatchExercise{vm, plotSpec(*book, title), title,
                            [model, bookId = id] { model->markBookPlot(bookId); }};
}

} // namespace qb
