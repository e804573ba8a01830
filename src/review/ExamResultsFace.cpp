#include "core/content/TextTemplate.h"
#include "core/study/SmartExplain.h"
#include "exercises/explain/AskAssistantButton.h"
#include "exercises/explain/SmartExplainCard.h"
#include "exercises/explain/SubjectTopicPill.h"
#include "model/AppModel.h"
#include "review/ExamFaces.h"
#include "review/ReviewChrome.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/ExercisePage.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/QuestionWidgets.h"
#include "theme/kit/SectionTitle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Memo.h"
#include "ui/Text.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace qb {

namespace {

Rgb markColour(int mark, const Palette& palette) {
    if (mark <= 2) {
        return palette.success;
    }
    return mark <= 4 ? palette.warning : palette.error;
}

Rgb topicColour(double ratio, const Palette& palette) {
    switch (topicStrength(ratio)) {
    case TopicStrength::strong:
        return palette.success;
    case TopicStrength::middling:
        return palette.warning;
    case TopicStrength::weak:
        break;
    }
    return palette.error;
}

} // namespace

ui::Node ExamFaces::markCard(const ExamReport& report) const {
    const Rgb colour = markColour(report.mark, m_palette);
    const std::string score =
        fillTemplate(tr("exam_score_fmt"), {report.correct, report.total, report.percent});
    ui::Node mark = display(ui::Text(std::to_string(report.mark)), 40, ui::TextStyle::largeTitle)
                        .foregroundColor(uiColor(colour))
                        .frame(68, 68)
                        .background(ui::RoundedRectangle(20).fill(uiColor(colour, 0.14)));
    ui::Node words =
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
                   kickerText(tr("exam_grade_label")).foregroundColor(uiColor(colour)),
                   display(ui::Text(tr("exam_grade_" + std::to_string(report.mark))), 22,
                           ui::TextStyle::title2)
                       .foregroundColor(uiColor(m_palette.ink)),
                   ui::Text(score)
                       .font(ui::Font::system(ui::TextStyle::subheadline))
                       .foregroundColor(uiColor(m_palette.ink2)),
                   ui::Text(fillTemplate(tr("exam_time_fmt"), {clockText(report.timeTaken)}))
                       .font(ui::Font::system(ui::TextStyle::caption))
                       .foregroundColor(uiColor(m_palette.ink3)));
    return GlassCard{ui::HStack({.spacing = 16}, std::move(mark), std::move(words), ui::Spacer())};
}

ui::Node ExamFaces::topicsCard(const ExamReport& report) const {
    std::vector<ui::Node> entries;
    for (const ExamReport::Topic& topic : report.topics) {
        const double ratio = topic.ratio();
        const Rgb colour = topicColour(ratio, m_palette);
        if (!entries.empty()) {
            entries.push_back(ui::Divider().opacity(0.4));
        }
        entries.push_back(ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = 6},
            ui::HStack({},
                       ui::Text(topic.name)
                           .font(ui::Font::system(ui::TextStyle::subheadline))
                           .foregroundColor(uiColor(m_palette.ink)),
                       ui::Spacer(),
                       ui::Text(std::to_string(topic.right) + " / " + std::to_string(topic.size))
                           .font(ui::Font::system(ui::TextStyle::subheadline)
                                     .weight(ui::FontWeight::semibold))
                           .monospacedDigit()
                           .foregroundColor(uiColor(colour))),
            ProgressBar{.value = ratio, .fill = uiColor(colour)}));
    }
    return ui::Group(
        SectionTitle{tr("exam_topics")},
        GlassCard{ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                             std::move(entries))});
}

namespace {

// A wrongly answered question as its review card shows it.
struct WrongCard {
    std::string subjectKey;
    std::string topic;
    std::string prompt;
    std::string userDisplay;
    std::string rightText;
    std::string expl;
    SmartExplanation explanation;

    bool operator==(const WrongCard&) const = default;
};

// The cards as the memo's input: shared, since the memo's inputs and its builder are copied
// several times on the way into the window, and thirty cards with their explanations are large.
// Equal when they hold equal cards, as the memo needs to keep the last frame's.
struct SharedCards {
    std::shared_ptr<const std::vector<WrongCard>> cards;

    bool operator==(const SharedCards& other) const {
        return cards == other.cards || *cards == *other.cards;
    }
};

ui::Node wrongCard(AppModel& vm, const Palette& palette, const WrongCard& card) {
    const UiLang lang = vm.lang();
    const Content& content = vm.content();
    QuillAiContext about;
    about.subjectKey = card.subjectKey;
    about.subjectLabel = content.tr(card.subjectKey, lang);
    about.topic = card.topic;
    about.question = card.prompt;
    about.userAnswer = card.userDisplay;
    about.correctAnswer = card.rightText;
    about.slideContext = card.expl;
    ui::Node body = ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
        SubjectTopicPill{&vm, card.subjectKey, card.topic},
        ui::Text(card.prompt)
            .font(ui::Font::system(ui::TextStyle::body).weight(ui::FontWeight::semibold))
            .foregroundColor(uiColor(palette.ink))
            .fixedSize(false, true),
        ui::Text(fillTemplate(content.tr("exam_your_answer", lang), {card.userDisplay}))
            .font(ui::Font::system(ui::TextStyle::subheadline))
            .foregroundColor(uiColor(palette.error))
            .fixedSize(false, true),
        ui::Text(fillTemplate(content.tr("exam_correct_answer", lang), {card.rightText}))
            .font(ui::Font::system(ui::TextStyle::subheadline).weight(ui::FontWeight::semibold))
            .foregroundColor(uiColor(palette.success))
            .fixedSize(false, true),
        SmartExplainCard{&vm, card.explanation}, askAssistantButton(vm, std::move(about)));
    return QuestionCard{.content = [body] { return body; }};
}

} // namespace

ui::Node ExamFaces::wrongAnswers(const ExamReport& report, const MockExam& exam) const {
    std::vector<WrongCard> wrong;
    for (std::size_t i = 0; i < report.results.size(); ++i) {
        const ExamReport::Result& result = report.results[i];
        if (result.ok) {
            continue;
        }
        const StudyQuestion& q = *result.question;
        wrong.push_back(WrongCard{
            q.subjectKey, q.topic, q.prompt, result.userDisplay, result.rightText, q.expl,
            i < exam.explanations.size()
                ? exam.explanations[i]
                : SmartExplain::explain(q.prompt, result.rightText, q.expl, q.slides, q.notes)});
    }
    AppModel* vm = &m_vm;
    // The cards are many and the whole page is built again on every update while the results
    // show: kept while what they show stays the same.
    const SharedCards shared{std::make_shared<const std::vector<WrongCard>>(std::move(wrong))};
    ui::Node cards =
        ui::Memo{std::tuple{shared, m_lang, m_vm.mode()}, [vm, shared](ui::ViewContext& context) {
                     const Palette& palette = context.env<PaletteKey>();
                     std::vector<ui::Node> built;
                     for (const WrongCard& card : *shared.cards)
                         built.push_back(wrongCard(*vm, palette, card));
                     return ui::Group(std::move(built));
                 }};
    return ui::Group(SectionTitle{tr("exam_wrong_review")},
                     ui::Text(tr("exam_saved_mistakes"))
                         .font(ui::Font::system(ui::TextStyle::footnote))
                         .foregroundColor(uiColor(m_palette.ink2))
                         .fixedSize(false, true),
                     std::move(cards));
}

ui::Node ExamFaces::resultsView(const MockExam& exam) const {
    const ExamReport report = ExamReport::of(exam, m_content, m_lang);
    ui::Node page = ui::ScrollView(
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14}, markCard(report),
                   ui::If(!report.topics.empty(), topicsCard(report)),
                   ui::If(!report.wrong().empty(), wrongAnswers(report, exam)))
            .padding(16)
            .frame(
                ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::topLeading}));
    page = reviewScreen(
        std::move(page), tr("exam_result_title"),
        fillTemplate(tr("exam_score_fmt"), {report.correct, report.total, report.percent}));
    ui::State<ExamScreenState> state = m_handles.state;
    // Back to the setup face with the same subjects and length.
    auto again = [state] { state.update([](ExamScreenState& s) { s.exam.reset(); }); };
    return glassBottomBar(std::move(page), BottomAction{tr("exam_again"), again, {}});
}

} // namespace qb
