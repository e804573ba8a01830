#include "review/ExamReviewCards.h"

#include "core/content/Content.h"
#include "core/content/TextTemplate.h"
#include "core/study/SmartExplain.h"
#include "exercises/explain/AskAssistantButton.h"
#include "exercises/explain/SmartExplainCard.h"
#include "exercises/explain/SubjectTopicPill.h"
#include "model/AppModel.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/QuestionWidgets.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qb {

std::vector<SharedWrongCard> wrongCardsOf(const ExamReport& report, const MockExam& exam,
                                          std::size_t limit) {
    std::vector<SharedWrongCard> cards;
    for (std::size_t i = 0; i < report.results.size() && cards.size() < limit; ++i) {
        const ExamReport::Result& result = report.results[i];
        if (result.ok) {
            continue;
        }
        const StudyQuestion& q = *result.question;
        cards.push_back({std::make_shared<const WrongCard>(WrongCard{
            q.subjectKey, q.topic, q.prompt, result.userDisplay, result.rightText, q.expl,
            i < exam.explanations.size()
                ? exam.explanations[i]
                : SmartExplain::explain(q.prompt, result.rightText, q.expl, q.slides, q.notes)})});
    }
    return cards;
}

ui::Node WrongCardView::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    const WrongCard& shown = *card.card;
    const Content& content = vm->content();
    QuillAiContext about;
    about.subjectKey = shown.subjectKey;
    about.subjectLabel = content.tr(shown.subjectKey, lang);
    about.topic = shown.topic;
    about.question = shown.prompt;
    about.userAnswer = shown.userDisplay;
    about.correctAnswer = shown.rightText;
    about.slideContext = shown.expl;
    ui::Node body = ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
        SubjectTopicPill{vm, shown.subjectKey, shown.topic},
        ui::Text(shown.prompt)
            .font(ui::Font::system(ui::TextStyle::body).weight(ui::FontWeight::semibold))
            .foregroundColor(uiColor(palette.ink))
            .fixedSize(false, true),
        ui::Text(fillTemplate(content.tr("exam_your_answer", lang), {shown.userDisplay}))
            .font(ui::Font::system(ui::TextStyle::subheadline))
            .foregroundColor(uiColor(palette.error))
            .fixedSize(false, true),
        ui::Text(fillTemplate(content.tr("exam_correct_answer", lang), {shown.rightText}))
            .font(ui::Font::system(ui::TextStyle::subheadline).weight(ui::FontWeight::semibold))
            .foregroundColor(uiColor(palette.success))
            .fixedSize(false, true),
        SmartExplainCard{vm, shown.explanation}, askAssistantButton(*vm, std::move(about)));
    return QuestionCard{.content = [body] { return body; }};
}

std::size_t reviewCardsNear(double offset, double viewportHeight, std::size_t count, double above) {
    // Lower than any card: a pill, the prompt, two answer lines and the assistant's button.
    constexpr double shortCard = 200;
    constexpr std::size_t cardsPerBlock = 4;
    constexpr double assumedViewport = 1000;
    const double viewport =
        std::isfinite(viewportHeight) && viewportHeight > 0 ? viewportHeight : assumedViewport;
    const double top = std::isfinite(offset) ? std::max(offset, 0.0) : 0.0;
    const double start = std::isfinite(above) ? std::max(above, 0.0) : 0.0;
    const double reach = std::ceil(std::max(top + 1.5 * viewport - start, 0.0) / shortCard);
    // The first block comes however far down the cards begin: the keyboard reaches the first
    // card from the top of the page, and focusing it scrolls the page down to the others.
    const double cards = std::max(std::ceil(reach / cardsPerBlock), 1.0) * cardsPerBlock;
    return cards >= static_cast<double>(count) ? count : static_cast<std::size_t>(cards);
}

double leastHeightAboveCards(std::size_t topics) {
    // Each part at its smallest: the mark's square in its card's padding; a section title; a
    // topic's name over its bar, the rule and spacing between two topics and the padding of
    // their card; the note under the review's title; the page's spacing between its parts.
    constexpr double markCard = 100;
    constexpr double sectionTitle = 20;
    constexpr double topicLine = 34;
    constexpr double betweenTopics = 24;
    constexpr double cardPadding = 32;
    constexpr double note = 13;
    constexpr double pageSpacing = 14;
    double height = markCard + sectionTitle + note + 2 * pageSpacing;
    if (topics > 0)
        height += sectionTitle + cardPadding + topicLine * static_cast<double>(topics) +
                  betweenTopics * static_cast<double>(topics - 1);
    return height;
}

} // namespace qb
