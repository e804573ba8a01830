/*
 * Drives the exam screen as a user would, from the setup chips through the running exam to the
 * results. The tests tap by visible text, let time pass with host.advance, and read the outcome
 * from the navigation bar, the page and the shared model. Settings on the model are made before
 * the screen is shown. The fixture's pool has three networking questions, four maths questions and
 * one hardware question, and the expected counts and times follow from that.
 */
#include "ReviewFixture.h"
#include "core/stores/MistakeStore.h"
#include "review/ExamScreen.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

using namespace qb::ui;
using namespace std::chrono_literals;
using qb::AppModel;

class ExamScreenTest : public qb::test::ReviewFixture {
protected:
    // Without a subject the setup opens with nothing picked. The closure holds its own copy of the
    // parameter, which is gone once this method returns.
    void showExam(std::optional<std::string> subject = std::nullopt) {
        show([subject](AppModel& vm) { return Node(qb::ExamScreen{&vm, subject}); });
    }
    // Updates the host after the tap so that the next expectation sees the result. Many callers
    // ignore the returned value, so a label that was not found shows up in a later expectation.
    bool press(const std::string& label) {
        const bool tapped = tapText(label);
        host.update();
        return tapped;
    }
    // The clock in the navigation bar: the "mm:ss" text.
    TestNode clock() {
        // The length of five tells "07:00" from longer texts with a colon. An empty node comes
        // back when no text fits.
        EXPECT_EQ(bar().toolbar.size(), 1u);
        for (const auto& text : host.findAll(byTextContaining(":")))
            if (text.text().size() == 5)
                return text;
        return {};
    }
    // The number of questions of the running exam.
    int questionCount() {
        // Works on the first question alone, since it looks for "Otázka 1 z "; anywhere else it
        // gives 0.
        auto progress = host.find(byTextContaining("Otázka 1 z "));
        if (!progress)
            return 0;
        // Both the prefix length and substr count bytes, so the two-byte "á" does no harm. From
        // "Otázka 1 z 7" the rest is "7".
        return std::stoi(progress.text().substr(std::string("Otázka 1 z ").size()));
    }
};

TEST_F(ExamScreenTest, TheSetupOffersOpenSubjectsWithQuestions) {
    showExam();
    EXPECT_EQ(bar().title, "Cvičná zkouška");
    EXPECT_EQ(bar().subtitle, "Na čas");
    EXPECT_TRUE(chipSelected("Všechny předměty"));
    // English is open but has no questions; hardware has questions but is not open.
    EXPECT_TRUE(host.contains(byText("Sítě")));
    EXPECT_TRUE(host.contains(byText("Matematika")));
    EXPECT_FALSE(host.contains(byText("Angličtina")));
    EXPECT_FALSE(host.contains(byText("Hardware")));
    EXPECT_TRUE(chipSelected("Standardní (20)"));
    EXPECT_FALSE(host.contains(byText("Žádné otázky.")));

    // With nothing picked the pool holds every allowed subject, hardware's question too.
    press("Začít");
    // Three networking, four maths and one hardware question; the standard length of 20 is cut to
    // what the pool holds.
    EXPECT_EQ(questionCount(), 8);
}

TEST_F(ExamScreenTest, PicksToggleAndAllSubjectsClearsThem) {
    showExam();
    press("Sítě");
    press("Matematika");
    EXPECT_TRUE(chipSelected("Sítě"));
    EXPECT_FALSE(chipSelected("Všechny předměty"));
    // Taking back the last pick selects "Všechny předměty" again without a tap on it; below,
    // tapping that chip clears a pick that is still there.
    press("Sítě");
    press("Matematika");
    EXPECT_TRUE(chipSelected("Všechny předměty"));
    press("Sítě");
    press("Všechny předměty");
    EXPECT_FALSE(chipSelected("Sítě"));
    EXPECT_TRUE(chipSelected("Všechny předměty"));
}

TEST_F(ExamScreenTest, ASmallPoolGivesAShorterExamWithAMinuteAQuestion) {
    showExam();
    press("Sítě");
    press("Matematika");
    press("Dlouhá (30)");
    press("Začít");
    // Thirty were asked for, but the two subjects hold 3 + 4 = 7, and at a minute each the clock
    // starts at 07:00.
    EXPECT_EQ(questionCount(), 7);
    EXPECT_EQ(clock().text(), "07:00");
    EXPECT_TRUE(host.contains(byText("Zodpovězeno 0 z 7")));
}

TEST_F(ExamScreenTest, ASubjectOpenedDirectlyIsOfferedAndPickedOutsideTheSchoolType) {
    model->schoolType.set("custom");
    // Maths is the one subject of this school type, so the networking chip can be there only
    // because the screen was opened with it.
    model->customSubjects.set({"function"});
    showExam("wifi");
    EXPECT_TRUE(chipSelected("Sítě"));
    EXPECT_FALSE(chipSelected("Matematika"));
    press("Začít");
    EXPECT_EQ(questionCount(), 3);
    EXPECT_TRUE(host.contains(byTextContaining("Sítě · ")));
    EXPECT_FALSE(host.contains(byTextContaining("Matematika · ")));
}

TEST_F(ExamScreenTest, NoQuestionsWarnAndOfferNoStart) {
    model->schoolType.set("custom");
    // English has no questions, so the pool is empty and a start would lead to an exam without
    // any.
    model->customSubjects.set({"uk"});
    showExam();
    EXPECT_TRUE(host.contains(byText("Žádné otázky.")));
    EXPECT_FALSE(host.contains(byText("Začít")));
}

TEST_F(ExamScreenTest, TheClockTurnsRedAtTwoMinutesAndSubmitsAtZero) {
    showExam("wifi");
    press("Začít");
    ASSERT_EQ(questionCount(), 3);
    const auto palette = qb::themePalette(qb::ColorMode::light);
    // Three questions give 180 seconds; after 59 of them 121 are left, one second before the
    // colour changes. The limit itself, 120, already counts as red.
    host.advance(59s);
    EXPECT_EQ(clock().text(), "02:01");
    EXPECT_EQ(clock().foregroundColor(), qb::uiColor(palette.ink));
    host.advance(1s);
    EXPECT_EQ(clock().text(), "02:00");
    EXPECT_EQ(clock().foregroundColor(), qb::uiColor(palette.error));

    // Taken while the exam is still running, so that the difference below covers just the
    // submission.
    const auto tickBefore = model->tick();
    // Uses up the remaining two minutes. Nothing is pressed: reaching zero submits the exam.
    host.advance(120s);
    // Marked by the clock: every unanswered question is a recorded mistake.
    EXPECT_EQ(bar().title, "Výsledek");
    EXPECT_EQ(bar().subtitle, "0 z 3 správně (0 %)");
    EXPECT_TRUE(host.contains(byText("Čas: 03:00")));
    EXPECT_EQ(model->mistakes().items().size(), 3u);
    EXPECT_EQ(model->tick() - tickBefore, 1 + 3);
    EXPECT_EQ(host.findAll(byText("Tvoje odpověď: Bez odpovědi")).size(), 3u);
    // Time goes on after the results appear. A second submission would raise the tick again, so
    // the difference has to stay at four.
    host.advance(5s);
    EXPECT_EQ(model->tick() - tickBefore, 1 + 3);
}

TEST_F(ExamScreenTest, MovingThroughTheQuestionsAndSubmittingFromTheLast) {
    showExam("wifi");
    press("Začít");
    // The first question: no way back, a submit chip in the header.
    EXPECT_FALSE(host.contains(byLabel("Předchozí")));
    EXPECT_EQ(host.findAll(byText("Odevzdat")).size(), 1u);
    press("Další");
    EXPECT_TRUE(host.contains(byText("Otázka 2 z 3")));
    EXPECT_TRUE(host.contains(byLabel("Předchozí")));
    press("Další");
    // The last: the chip is gone and the main button submits.
    EXPECT_FALSE(host.contains(byText("Další")));
    EXPECT_EQ(host.findAll(byText("Odevzdat")).size(), 1u);
    // The back button is found by its label and not by a visible text, so press cannot be used;
    // the update is done by hand.
    ASSERT_TRUE(host.find(byLabel("Předchozí")).tap());
    host.update();
    EXPECT_TRUE(host.contains(byText("Otázka 2 z 3")));
    press("Další");
    press("Odevzdat");
    EXPECT_EQ(bar().title, "Výsledek");
}

TEST_F(ExamScreenTest, RightAnswersScoreAndTheResultsLeadBackToTheSameSetup) {
    showExam("wifi");
    // Not the default length, so finding it selected at the end shows that the setup was kept.
    press("Krátká (10)");
    press("Začít");
    // Answers every question right: each prompt names its right option in the fixture.
    const std::map<std::string, std::string> right = {
        {"Kolik bitů má IPv4 adresa?", "32"},
        {"Co určuje maska sítě?", "síť"},
        {"Co dělá router s pakety?", "směruje"},
    };
    for (int i = 0; i < 3; ++i) {
        // The order of the questions is not assumed: whichever prompt is on the page decides which
        // option gets tapped.
        for (const auto& [prompt, option] : right)
            if (host.contains(byText(prompt)))
                press(option);
        // The last question has no "Další" button, so two moves cover three questions.
        if (i < 2)
            press("Další");
    }
    EXPECT_TRUE(host.contains(byText("Zodpovězeno 3 z 3")));
    press("Odevzdat");
    EXPECT_EQ(bar().subtitle, "3 z 3 správně (100 %)");
    EXPECT_TRUE(host.contains(byText("Výborně")));
    EXPECT_FALSE(host.contains(byText("Chybné odpovědi")));
    // Both topics in the success colour.
    const auto success = qb::uiColor(qb::themePalette(qb::ColorMode::light).success);
    // The three questions fall into two topics, one with two questions and one with a single
    // question.
    EXPECT_EQ(host.find(byText("2 / 2")).foregroundColor(), success);
    EXPECT_EQ(host.find(byText("1 / 1")).foregroundColor(), success);

    press("Nová zkouška");
    EXPECT_EQ(bar().title, "Cvičná zkouška");
    EXPECT_TRUE(chipSelected("Sítě"));
    EXPECT_TRUE(chipSelected("Krátká (10)"));
}

TEST_F(ExamScreenTest, AWrongTypedAnswerIsReviewedWithTheRightOneAndAnExplanation) {
    showExam("function");
    press("Začít");
    // Walks through the four maths questions and types into one of them; the other three stay
    // blank and count as wrong.
    for (int i = 0; i < 4; ++i) {
        if (host.contains(byText("Kolik je 6 · 6?")))
            host.find(byRole(Role::textField)).type("  35 ");
        if (i < 3)
            press("Další");
    }
    press("Odevzdat");
    // The blanks typed around 35 are not shown in the review.
    EXPECT_TRUE(host.contains(byText("Tvoje odpověď: 35")));
    EXPECT_TRUE(host.contains(byText("Správně: 36")));
    EXPECT_TRUE(host.contains(byText("Z lekce: Mocniny")));
    EXPECT_TRUE(host.contains(byText("Uloženo do Chyb.")));
    // The topic of all four questions, none right.
    EXPECT_TRUE(host.contains(byText("0 / 4")));
}

} // namespace
