/*
 * Builds the results page of an exam: the mark, the score per topic and the review cards of the
 * wrong answers, under a button that starts over. Every build works out a new ExamReport, and the
 * parts read their figures from it. The number of review cards grows through the shared screen
 * state: scrolling raises reviewCardsBuilt, which leads to a new build with more cards, and the
 * count never shrinks until the exam is dropped or another is started.
 */
#include "core/content/TextTemplate.h"
#include "model/AppModel.h"
#include "review/ExamFaces.h"
#include "review/ExamReviewCards.h"
#include "review/ReviewChrome.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/ExercisePage.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/SectionTitle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace qb {

namespace {

// Marks run from 1, the best, to 5: 1 and 2 take the success colour, 3 and 4 the warning colour,
// and 5 the error colour.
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
        // Weak leaves the switch for the return below, which also gives the function a result on
        // every path.
        break;
    }
    return palette.error;
}

} // namespace

// One colour, chosen from the mark, ties together the number, its tinted square and the label. The
// wording comes from a translation key made from the mark, so mark 2 needs a text under
// "exam_grade_2", and each mark that can occur needs its own.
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

// Lists the topics in the report's order, so the weakest stands first. The count and the bar of a
// topic share one colour, taken from its ratio: 3 of 4 right fills the bar to 0.75 in the warning
// colour.
ui::Node ExamFaces::topicsCard(const ExamReport& report) const {
    std::vector<ui::Node> entries;
    for (const ExamReport::Topic& topic : report.topics) {
        const double ratio = topic.ratio();
        const Rgb colour = topicColour(ratio, m_palette);
        // The rule goes in before every entry but the first, so none is left hanging after the
        // last.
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

ui::Node ExamFaces::wrongAnswers(const ExamReport& report, const MockExam& exam,
                                 std::size_t shown) const {
    std::vector<ui::Node> cards;
    // The cards come from a temporary vector that lives for the whole loop, so each can be moved
    // out of it.
    for (SharedWrongCard& card : wrongCardsOf(report, exam, shown))
        cards.push_back(WrongCardView{&m_vm, std::move(card), m_lang, m_vm.mode()});
    return ui::Group(SectionTitle{tr("exam_wrong_review")},
                     ui::Text(tr("exam_saved_mistakes"))
                         .font(ui::Font::system(ui::TextStyle::footnote))
                         .foregroundColor(uiColor(m_palette.ink2))
                         .fixedSize(false, true),
                     ui::Group(std::move(cards)));
}

ui::Node ExamFaces::resultsView(const MockExam& exam) const {
    // The report ends with this call and points into the exam, so whatever stays on the page must
    // hold copies. The review cards copy their texts for that reason.
    const ExamReport report = ExamReport::of(exam, m_content, m_lang);
    ui::State<ExamScreenState> state = m_handles.state;
    // The review cards are many and tall: those near the visible part are built, the rest as
    // the page is scrolled down to them.
    const std::size_t wrongCount = report.wrong().size();
    // A low estimate errs towards building too many cards, not too few: the less height is assumed
    // above them, the more cards are taken to be in reach.
    const double above = leastHeightAboveCards(report.topics.size());
    // No scroll position is known here, so 0 and 0 ask for the cards of an unscrolled page in a
    // view taken to be 1000 tall. With one topic the height above is 247, so (1500 - 247) / 200
    // rounds up to 7 cards, and blocks of 4 make that 8. A larger count from earlier scrolling
    // wins, and wrongCount caps both.
    const std::size_t shown = std::min(
        std::max(state->reviewCardsBuilt, reviewCardsNear(0, 0, wrongCount, above)), wrongCount);
    // Both sections are built before ui::If gets to choose, so topicsCard and wrongAnswers must
    // cope with empty lists, as they do.
    ui::Node page = ui::ScrollView(
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14}, markCard(report),
                   ui::If(!report.topics.empty(), topicsCard(report)),
                   ui::If(wrongCount > 0, wrongAnswers(report, exam, shown)))
            .padding(16)
            .frame(
                ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::topLeading}));
    // Once every card is built there is nothing left to add, and the page goes without the
    // handler.
    if (shown < wrongCount) {
        page = std::move(page).onScroll(
            [state, shown, wrongCount, above](double offset, double height) {
                // Only more cards are worth a new frame.
                const std::size_t near = reviewCardsNear(offset, height, wrongCount, above);
                // With one topic and 8 cards shown, an offset of 700 in a view 800 tall gives (700
                // + 1200 - 247) / 200, rounded up to 9 cards and then to 12, so the page grows.
                if (near > shown)
                    state.update([near](ExamScreenState& s) {
                        // The shown value in the handler dates from its build, so a second scroll
                        // event may bring a smaller number than the state already has. The maximum
                        // keeps cards from being taken away.
                        s.reviewCardsBuilt = std::max(s.reviewCardsBuilt, near);
                    });
            });
    }
    page = reviewScreen(
        std::move(page), tr("exam_result_title"),
        fillTemplate(tr("exam_score_fmt"), {report.correct, report.total, report.percent}));
    // Back to the setup face with the same subjects and length.
    auto again = [state] {
        state.update([](ExamScreenState& s) {
            s.exam.reset();
            // The count belongs to the page of the exam being dropped. Starting an exam from the
            // setup face clears it too.
            s.reviewCardsBuilt = 0;
        });
    };
    return glassBottomBar(std::move(page), BottomAction{tr("exam_again"), again, {}});
}

} // namespace qb
