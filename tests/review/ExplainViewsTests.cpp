/*
 * Renders the explanation views one by one through the fixture's host: the subject pill, the card
 * with its parts, and the section that opens the card or passes the question to the assistant.
 * What the views show comes from their arguments and from the fixture's content, reached through
 * the model. The assistant test reads its result from the model, where the tap leaves the context.
 */
#include "ReviewFixture.h"
#include "exercises/explain/ExplainMistakeSection.h"
#include "exercises/explain/SmartExplainCard.h"
#include "exercises/explain/SubjectTopicPill.h"
#include "theme/Subject.h"
#include "theme/kit/KitHost.h"
#include "ui/Layout.h"

#include <gtest/gtest.h>

namespace {

using namespace qb::ui;
using qb::AppModel;
using qb::ExplainMistakeSection;
using qb::SmartExplainCard;
using qb::SmartExplanation;
using qb::SubjectTopicPill;

class ExplainViews : public qb::test::ReviewFixture {};

TEST_F(ExplainViews, ThePillNamesTheSubjectInItsColoursOrTheKeyInCapitals) {
    for (qb::ColorMode mode : qb::kit_test::bothModes) {
        // The model and the host each have a mode, and both are set before showing, so the views
        // and their surroundings agree on it.
        model->mode.set(mode);
        qb::kit_test::setMode(host, mode);
        show([](AppModel& vm) {
            return VStack({}, SubjectTopicPill{&vm, "uk", "Gramatika"},
                          SubjectTopicPill{&vm, "mystery", ""});
        });
        auto known = host.find(byText("Angličtina · Gramatika"));
        ASSERT_TRUE(known) << qb::kit_test::modeName(mode);
        // The expected colour is derived from the subject's own hex value and the tone for this
        // mode, so it differs between light and dark.
        const auto accent = qb::makeAccent(qb::subjectStyle("uk")->hex, qb::toneFor(mode));
        EXPECT_EQ(known.foregroundColor(), qb::uiColor(accent.text));

        // Neither styled nor a content subject: the palette's accent and a bookmark.
        auto unknown = host.find(byText("MYSTERY"));
        ASSERT_TRUE(unknown);
        EXPECT_EQ(unknown.foregroundColor(), qb::uiColor(qb::themePalette(mode).accent.text));
        auto icons = qb::kit_test::icons(host.root());
        // The icons come in page order, so index 1 belongs to the second pill. The size is
        // asserted first because that index is read next.
        ASSERT_EQ(icons.size(), 2u);
        EXPECT_EQ(qb::kit_test::assetOf(icons[1]), "ph-book-bookmark");
    }
}

TEST_F(ExplainViews, TheCardShowsWhatTheExplanationHasAndNothingForATitleAlone) {
    struct Case {
        std::optional<std::string> explicitExpl, sourceTitle, tip;
        std::vector<std::string> points;
        std::vector<std::string> texts; // in order; empty: nothing drawn
    };
    // A source title alone draws nothing, not even the "Proč" heading. Given an explanation as
    // well, the title appears as "Z lekce: IP" between the heading and the text.
    const Case cases[] = {
        {std::nullopt, "Jen titulek", std::nullopt, {}, {}},
        {std::nullopt,
         std::nullopt,
         std::nullopt,
         {"první", "druhý"},
         {"Proč", "•", "první", "•", "druhý"}},
        // A tip that repeats the explanation is shown once.
        {"Protože.", "IP", "Protože.", {}, {"Proč", "Z lekce: IP", "Protože."}},
        {"Protože.", std::nullopt, "Tip.", {}, {"Proč", "Protože.", "Tip."}},
    };
    for (const Case& c : cases) {
        SmartExplanation explanation;
        explanation.explicitExpl = c.explicitExpl;
        explanation.sourceTitle = c.sourceTitle;
        explanation.tip = c.tip;
        explanation.points = c.points;
        show([explanation](AppModel& vm) { return Node(SmartExplainCard{&vm, explanation}); });
        std::vector<std::string> texts;
        // Collects the text nodes of the whole tree, so the comparison also fails on an extra
        // text, a repeated one or a wrong order, which a search for single texts would miss.
        for (const auto& node : qb::kit_test::findWhere(
                 host.root(), [](const TestNode& n) { return n.kind() == NodeKind::text; }))
            texts.push_back(node.text());
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(ExplainViews, TheSectionOpensAndClosesItsCardAndExplainsFromTheSubject) {
    show([](AppModel& vm) {
        return Node(ExplainMistakeSection{
            &vm, "Kolik bitů má IPv4 adresa?", "32", std::nullopt, "wifi", {}, {}});
    });
    // The section starts closed. The same "Vysvětlit" button opens and closes it, so the second
    // tap below has to make the heading disappear.
    EXPECT_FALSE(host.contains(byText("Proč")));
    ASSERT_TRUE(tapText("Vysvětlit"));
    // Empty slides and notes with a subject key: every networking slide is a candidate.
    EXPECT_TRUE(host.contains(byText("Z lekce: IP adresa")));
    EXPECT_TRUE(host.contains(byText("IPv4 adresa má čtyři oktety")));
    ASSERT_TRUE(tapText("Vysvětlit"));
    EXPECT_FALSE(host.contains(byText("Proč")));
}

TEST_F(ExplainViews, WithoutSlidesOrSubjectTheSectionFallsBackToItsOwnExplanationOrTheNote) {
    struct Case {
        std::optional<std::string> explicitExpl;
        const char* shown;
    };
    // With no slides, notes or subject there is nothing to draw an explanation from. The section
    // then shows its own text without the outer blanks, or the note if it has none.
    const Case cases[] = {{std::nullopt, "Vysvětlení chybí."}, {"  Vlastní.  ", "Vlastní."}};
    for (const Case& c : cases) {
        // The reference names an element of the cases array, so it stays valid after the loop pass
        // ends.
        show([&c](AppModel& vm) {
            // An id of its own per case: a fresh section, closed.
            return Node(ExplainMistakeSection{
                            &vm, "Otázka", "Odpověď", c.explicitExpl, std::nullopt, {}, {}})
                .id(c.shown);
        });
        // One tap opens a fresh section. If the second case took over the opened state of the
        // first, this tap would close it and the text would not be found.
        tapText("Vysvětlit");
        EXPECT_TRUE(host.contains(byText(c.shown)));
    }
}

TEST_F(ExplainViews, AskingTheAssistantHandsItTheQuestion) {
    show([](AppModel& vm) {
        return Node(ExplainMistakeSection{
            &vm, "Co dělá router?", "směruje", "Podle tabulky.", "wifi", {}, {}});
    });
    ASSERT_TRUE(tapText("Zeptat se"));
    EXPECT_TRUE(model->quillAiOpen());
    // Stops the test if no context was set, since the next line dereferences it.
    ASSERT_TRUE(model->quillAiContext().has_value());
    const auto& asked = *model->quillAiContext();
    EXPECT_EQ(asked.subjectKey, "wifi");
    // The key looked up as a text key, not the subject's name.
    EXPECT_EQ(asked.subjectLabel, "wifi");
    EXPECT_EQ(asked.topic, std::nullopt);
    EXPECT_EQ(asked.question, "Co dělá router?");
    // The section was given no answer of the learner, so none is passed on.
    EXPECT_EQ(asked.userAnswer, std::nullopt);
    EXPECT_EQ(asked.correctAnswer, "směruje");
    // The section's own explanation travels as the slide context.
    EXPECT_EQ(asked.slideContext, "Podle tabulky.");
}

} // namespace
