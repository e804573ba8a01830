/*
 * Builds the setup page, where subjects and a length are chosen, and starts the exam. The chips
 * only write pickedSubjects and targetCount in the shared state, and each build reads them back to
 * mark the selected ones. An empty pickedSubjects means all allowed subjects, both for the chips
 * and for the draw. The start button draws questions from the pool and stores the exam in the same
 * state.
 */
#include "model/AppModel.h"
#include "review/ExamFaces.h"
#include "review/ReviewChrome.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/ExercisePage.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

namespace {

struct ExamLength {
    std::string_view label;
    std::int64_t count;
};

// Each label is a translation key, and count is the number of questions asked of the draw when the
// exam starts.
constexpr ExamLength kExamLengths[] = {
    {"exam_short", 10},
    {"exam_standard", 20},
    {"exam_full", 30},
};

} // namespace

ui::Node ExamFaces::setupView() const {
    const ExamScreenState& s = m_handles.state.get();
    const ExamQuestionPool& pool = m_handles.tools.get()->pool(m_content, m_lang);
    const std::set<std::string> allowed = allowedKeys();
    ui::State<ExamScreenState> state = m_handles.state;

    std::vector<ui::Node> subjectChips;
    // This chip is selected while the set is empty, and pressing it empties the set.
    subjectChips.push_back(
        SegChip{tr("exam_all_subjects"), s.pickedSubjects.empty(),
                [state] { state.update([](ExamScreenState& e) { e.pickedSubjects.clear(); }); }});
    for (const J& subject : m_content.subjects) {
        // The "icon" field is the subject's identity in the allowed set, the pool and the picks,
        // while its "key" field only names the translation for the chip.
        const std::string key = subject.str("icon");
        if (!subject.boolean("open") || !allowed.contains(key) || !pool.hasQuestions(key)) {
            continue;
        }
        subjectChips.push_back(
            SegChip{tr(subject.str("key")), s.pickedSubjects.contains(key), [state, key] {
                        state.update([&key](ExamScreenState& e) {
                            // erase returns how many keys it removed, so 0 means the subject
                            // wasn't picked and is added now. Taking away the last pick leaves the
                            // set empty, which selects all subjects again.
                            if (!e.pickedSubjects.erase(key)) {
                                e.pickedSubjects.insert(key);
                            }
                        });
                    }});
    }

    std::vector<ui::Node> lengthChips;
    for (const ExamLength& length : kExamLengths) {
        const std::int64_t count = length.count;
        lengthChips.push_back(
            SegChip{tr(length.label), s.targetCount == count, [state, count] {
                        state.update([count](ExamScreenState& e) { e.targetCount = count; });
                    }});
    }

    // With nothing picked the pool covers every allowed subject, offered as a chip or not.
    const std::set<std::string> keys = s.pickedSubjects.empty() ? allowed : s.pickedSubjects;
    // Decides both the warning and whether there is a start button at all.
    const bool noQuestions = pool.isEmpty(keys);

    ui::Node subjectsCard = GlassCard{
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                   kickerText(tr("exam_pick_subject")).foregroundColor(uiColor(m_palette.ink3)),
                   ui::Text(tr("exam_pick_subject_hint"))
                       .font(ui::Font::system(ui::TextStyle::footnote))
                       .foregroundColor(uiColor(m_palette.ink2))
                       .fixedSize(false, true),
                   FlowLayout{8}(std::move(subjectChips)))};
    ui::Node lengthCard = GlassCard{ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
        kickerText(tr("exam_pick_length")).foregroundColor(uiColor(m_palette.ink3)),
        FlowLayout{8}(std::move(lengthChips)).accessibilityRadioGroup(tr("exam_pick_length")))};
    ui::Node warning =
        ui::If(noQuestions, FeedbackLine{tr("exam_no_questions"), "warn", m_palette});

    ui::Node page = ui::ScrollView(
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                   std::move(subjectsCard), std::move(lengthCard), std::move(warning))
            .padding(16)
            .frame(
                ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::topLeading}));
    page = reviewScreen(std::move(page), tr("exam_title"), tr("exam_sub"));
    // Returning here leaves out the bottom bar, so an exam can't be started from an empty pool.
    if (noQuestions) {
        return page;
    }
    ExamHandles handles = m_handles;
    AppModel* vm = &m_vm;
    // Uses the subjects worked out for this build, but reads the length from the state when
    // pressed.
    auto start = [handles, vm, keys] {
        const ExamScreenState& current = handles.state.get();
        ExamTools& tools = *handles.tools.get();
        std::vector<StudyQuestion> drawn = tools.pool(vm->content(), vm->lang())
                                               .drawExam(keys, current.targetCount, tools.random());
        std::optional<MockExam> exam = MockExam::start(std::move(drawn));
        // Without an exam the state stays as it was, and so does the setup page.
        if (!exam) {
            return;
        }
        // The new exam is moved into the state through a reference to a local, which relies on
        // update running the function before it returns. The card count is cleared in the same
        // step, so the new results begin with their first blocks.
        handles.state.update([&exam](ExamScreenState& e) {
            e.exam = std::move(exam);
            e.reviewCardsBuilt = 0;
        });
    };
    return glassBottomBar(std::move(page), BottomAction{tr("exam_start"), start, {}});
}

} // namespace qb
