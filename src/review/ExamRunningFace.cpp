/*
 * Builds the page of a running exam: the question with its answer controls, the progress, the
 * clock and the buttons to move or submit. The page is built from the exam passed in, while the
 * buttons and fields write to the shared screen state, which leads to the next build. The question
 * card sits in a ui::Memo keyed by ShownQuestion, so a clock tick renews the header and the clock
 * but leaves the card alone. Whatever the card comes to depend on must therefore be a field of
 * ShownQuestion, or the card goes stale.
 */
#include "core/content/TextTemplate.h"
#include "exercises/explain/SubjectTopicPill.h"
#include "model/AppModel.h"
#include "review/ExamFaces.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/ExercisePage.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/QuestionWidgets.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Memo.h"
#include "ui/Text.h"

#include <algorithm>

namespace qb {

namespace {

// What the card of the current question shows; the clock's tick changes none of it.
struct ShownQuestion {
    // Keeps two questions with the same wording apart, and names the text field below.
    std::size_t idx = 0;
    std::string subjectKey;
    std::string topic;
    std::string prompt;
    std::vector<std::string> options;
    bool choice = false;
    // -1 matches no option index, so no chip is selected.
    std::int64_t picked = -1;
    // The builder doesn't read this, since the field takes its text from the state. It is here for
    // the comparison, so that a changed answer renews the card.
    std::string typed;
    std::string yourAnswer;
    UiLang lang = UiLang::cs;
    // Also there for the comparison: the colours come from the palette, and a change of mode has
    // to renew the card for them to follow.
    ColorMode mode = ColorMode::light;
    bool operator==(const ShownQuestion&) const = default;
};

// Builds the inside of the question card: option chips for a choice question, a text field for the
// rest. What it shows comes from q, but its actions go through state, as the exam may have changed
// by the time they run.
ui::Node examQuestion(AppModel& vm, const Palette& palette, const ui::State<ExamScreenState>& state,
                      const ShownQuestion& q) {
    ui::Node answer;
    if (q.choice) {
        std::vector<ui::Node> options;
        for (std::size_t i = 0; i < q.options.size(); ++i) {
            const auto index = static_cast<std::int64_t>(i);
            const bool selected = q.picked == index;
            options.push_back(
                OptionChip{.text = q.options[i], .selected = selected, .action = [state, index] {
                               state.update([index](ExamScreenState& s) {
                                   // Checked when the tap arrives, not when the chip was built: by
                                   // then the exam may have been dropped or submitted, and a
                                   // submitted exam must keep the answers it was marked on.
                                   if (s.exam && !s.exam->submitted) {
                                       s.exam->pickOption(index);
                                   }
                               });
                           }});
        }
        answer = ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                            std::move(options))
                     .accessibilityRadioGroup(q.prompt);
    } else {
        // Reads and writes the live exam, not the copy in q. Without an exam the field reads as
        // empty, and text that arrives after submission is dropped.
        ui::Binding<std::string> typed(
            [state] { return state->exam ? state->exam->typedAnswer() : std::string(); },
            [state](std::string text) {
                state.update([&text](ExamScreenState& s) {
                    if (s.exam && !s.exam->submitted) {
                        s.exam->setTypedAnswer(std::move(text));
                    }
                });
            });
        // An id per question, so a field never carries one question's focus to the next.
        answer = ui::Node(WordField{.value = typed, .placeholder = q.yourAnswer})
                     .id("answer-" + std::to_string(q.idx));
    }
    return ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
        SubjectTopicPill{&vm, q.subjectKey, q.topic},
        ui::Text(q.prompt)
            .font(ui::Font::system(ui::TextStyle::body).weight(ui::FontWeight::semibold))
            .foregroundColor(uiColor(palette.ink))
            .fixedSize(false, true)
            .padding(ui::Edges::bottom, 4),
        std::move(answer));
}

} // namespace

// Needs exam.idx to be a valid position in both questions and choiceAnswers, so the exam can't be
// empty. Copies what the card shows into a ShownQuestion, which serves as the key of the memo and
// as the input of the builder.
ui::Node ExamFaces::examQuestion(const MockExam& exam) const {
    const StudyQuestion& q = exam.questions[exam.idx];
    // The values are matched to the fields by position. Several neighbours are strings, so a
    // swapped pair would still compile and show the wrong text.
    ShownQuestion shown{exam.idx,
                        q.subjectKey,
                        q.topic,
                        q.prompt,
                        q.options,
                        q.isChoice(),
                        exam.choiceAnswers[exam.idx],
                        exam.typedAnswer(),
                        tr("your_answer"),
                        m_lang,
                        m_vm.mode()};
    AppModel* vm = &m_vm;
    ui::State<ExamScreenState> state = m_handles.state;
    // Kept while the clock ticks: built again when the question or its answer changes.
    return ui::Memo{
        shown, [vm, state, shown](ui::ViewContext& context) {
            // The qb:: prefix is needed: inside this class the plain name finds the member
            // function, not the builder above. The node is built once, when the closure is made,
            // and the card's content hands out that same node.
            return ui::Node(QuestionCard{
                .content = [question = qb::examQuestion(*vm, context.env<PaletteKey>(), state,
                                                        shown)] { return question; }});
        }};
}

// Puts the page together. The callbacks capture copies of the handles and the model pointer
// instead of this object, because ExamScreen::body makes its ExamFaces as a local that is gone
// when a button is pressed.
ui::Node ExamFaces::activeExamView(const MockExam& exam) const {
    const std::size_t n = exam.count();
    ExamHandles handles = m_handles;
    AppModel* vm = &m_vm;
    auto submit = [handles, vm] { submitExam(handles, *vm); };
    // Makes the action for one direction: move(true) goes to the next question, move(false) to the
    // one before. An action that runs after the exam was dropped does nothing.
    auto move = [handles](bool forward) {
        return [handles, forward] {
            handles.state.update([forward](ExamScreenState& s) {
                if (s.exam) {
                    forward ? s.exam->next() : s.exam->back();
                }
            });
        };
    };

    // Offers an early submit on every question but the last, where the main button at the bottom
    // submits instead.
    ui::Node header = ui::HStack(
        {},
        ui::Text(fillTemplate(tr("exam_question_fmt"), {exam.idx + 1, n}))
            .font(ui::Font::system(ui::TextStyle::subheadline).weight(ui::FontWeight::semibold))
            .monospacedDigit()
            .foregroundColor(uiColor(m_accent.text)),
        ui::Spacer(),
        ui::If(!exam.isLast(), styledButton(ui::Text(tr("exam_submit")), submit, ChipStyle{})));
    // Counts the current question as reached: idx 2 of 10 gives 3 / 10 = 0.3, and the last
    // question fills the bar. The lower limit of 1 avoids a division by zero.
    ui::Node progress = ProgressBar{.value = static_cast<double>(exam.idx + 1) /
                                             static_cast<double>(std::max<std::size_t>(n, 1))};
    ui::Node card = examQuestion(exam);
    ui::Node content = ui::Group(std::move(header), std::move(progress), std::move(card));

    ExercisePage page{tr("exam_title"),
                      fillTemplate(tr("exam_answered_fmt"), {exam.answeredCount(), n}), true,
                      [content] { return content; }};

    // One flag switches both the text and the background of the clock, so they change together.
    const bool low = exam.isLowTime();
    ui::Node clock =
        ui::HStack(
            {.spacing = 6}, PhIconView{PhIcon::clock, 15},
            ui::Text(clockText(exam.remainingSec))
                .font(ui::Font::system(ui::TextStyle::subheadline).weight(ui::FontWeight::semibold))
                .monospacedDigit())
            .foregroundColor(uiColor(low ? m_palette.error : m_palette.ink))
            .padding(ui::EdgeInsets::symmetric(10, 5))
            .background(ui::RoundedRectangle(10).fill(
                uiColor(low ? m_palette.errorSoft : m_palette.sunken)));

    // The first question has none before it, so the button is left out there.
    ui::Node back = ui::If(
        exam.idx >= 1,
        styledButton(ui::Node(PhIconView{PhIcon::caretLeft, 17}).frame(ui::FrameSpec{.width = 24}),
                     move(false), SolidButtonStyle{.quiet = true})
            .accessibilityLabel(tr("exam_prev")));
    // Both branches are wrapped in ui::Node because the conditional needs one common type.
    ui::Node main = exam.isLast() ? ui::Node(PrimaryButton{tr("exam_submit"), submit})
                                  : ui::Node(PrimaryButton{tr("exam_next"), move(true)});
    ui::Node bar =
        ui::HStack({.spacing = 10}, std::move(back), std::move(main))
            .padding(ui::EdgeInsets{.top = 8, .leading = 16, .bottom = 4, .trailing = 16});
    return glassBottomBar(ui::Node(page).toolbarItem(ui::ToolbarPlacement::primaryAction, clock),
                          std::move(bar));
}

} // namespace qb
