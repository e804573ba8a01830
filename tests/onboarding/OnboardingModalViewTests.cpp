/*
 * Runs the tutorial sheet in a test host and works it as a learner would: it finds nodes by text,
 * label or identifier, taps them, and checks what is shown next. The fixture's tap helpers update
 * the host after each tap, so the checks that follow read the new state. Most of the expected
 * texts are the Czech ones from the fixture's content. The step arithmetic is tested apart,
 * without a host or a model.
 */
#include "TutorialFixture.h"
#include "onboarding/TutorialSteps.h"
#include "ui/Shape.h"
#include "ui/ShapeView.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qb::ui;
using qb::CapsuleLook;
using qb::ProgressStore;
using qb::TutorialSteps;

class TutorialSheet : public qb::test::TutorialFixture {
protected:
    // The fill of each step's capsule, in order.
    std::vector<Color> capsuleFills() {
        std::vector<Color> fills;
        for (int i = 0; i < totalSteps; ++i) {
            auto capsule = host.find(byIdentifier("tut-capsule-" + std::to_string(i)));
            const auto& fill = capsule.data<ShapeData>().fill;
            // A capsule without a fill counts as a default Color. std::get throws if the fill is
            // of another kind than a plain colour.
            fills.push_back(fill ? std::get<Color>(*fill) : Color());
        }
        return fills;
    }
};

TEST(TutorialSteps, BackAndNextStayInsideTheSteps) {
    // Steps count from 0, so five of them run from 0 to 4, and back(0) and next(4) stay where they
    // are.
    const TutorialSteps steps{5};
    EXPECT_EQ(steps.back(0), 0);
    EXPECT_EQ(steps.back(3), 2);
    EXPECT_EQ(steps.next(3), 4);
    EXPECT_EQ(steps.next(4), 4);
    EXPECT_FALSE(steps.offersBack(0));
    EXPECT_TRUE(steps.offersBack(1));
    EXPECT_FALSE(steps.isLast(3));
    EXPECT_TRUE(steps.isLast(4));
    // A tutorial of one step starts on its last.
    EXPECT_TRUE(TutorialSteps{1}.isLast(0));
    EXPECT_EQ(TutorialSteps{1}.next(0), 0);
}

TEST_F(TutorialSheet, AFreshInstallOpensOnTheFirstStepAndOnlyThen) {
    ASSERT_TRUE(model->tutorialOpen());
    show();
    EXPECT_TRUE(shows("Krok 1 z 5"));
    EXPECT_TRUE(shows("Vítej"));
    EXPECT_FALSE(shows("Zpět")) << "no way back from the first step";
    EXPECT_TRUE(shows("Další"));
    EXPECT_TRUE(shows("Přeskočit"));
    EXPECT_FALSE(shows("Začít"));

    // Never finished, but an install that has chosen its school or studied does not open it.
    defaults->setBool(ProgressStore::schoolConfiguredKey, true);
    // The answer follows the saved values on each call, without a restart. The key is removed
    // again below so that the mark alone can turn it false.
    EXPECT_FALSE(model->progress().shouldAutoShowTutorial());
    defaults->remove(ProgressStore::schoolConfiguredKey);
    EXPECT_TRUE(model->progress().shouldAutoShowTutorial());
    model->progress().mark("net.1");
    EXPECT_FALSE(model->progress().shouldAutoShowTutorial());
}

TEST_F(TutorialSheet, NextAndBackWalkTheStepsAndTheLastOffersOnlyFinishAndClose) {
    show();
    const char* titles[] = {"Vítej", "Jaká škola?", "Jak se učit", "Nástroje", "Čtyři karty"};
    for (int step = 1; step < 5; ++step) {
        // Four taps reach the fifth step. The loop variable is the zero-based step arrived at, so
        // the text shows one more.
        ASSERT_TRUE(tap("Další"));
        EXPECT_TRUE(shows("Krok " + std::to_string(step + 1) + " z 5"));
        EXPECT_TRUE(shows(titles[step]));
        EXPECT_FALSE(shows(titles[step - 1]));
    }
    EXPECT_FALSE(shows("Další"));
    EXPECT_FALSE(shows("Přeskočit")) << "the skip text goes on the last step";
    EXPECT_TRUE(host.contains(byLabel("Přeskočit"))) << "the close button stays";
    EXPECT_TRUE(shows("Začít"));
    ASSERT_TRUE(tap("Zpět"));
    EXPECT_TRUE(shows("Krok 4 z 5"));
}

TEST_F(TutorialSheet, ACapsuleJumpsToItsStepAndColoursThePath) {
    show();
    const auto accent = palette().accent;
    const Color current = qb::uiColor(accent.solid);
    const Color passed = qb::uiColor(accent.solid, 0.45);
    const Color ahead = qb::uiColor(palette().sunken);
    EXPECT_EQ(capsuleFills(), (std::vector<Color>{current, ahead, ahead, ahead, ahead}));

    tapIdentifier("tut-capsule-3");
    EXPECT_TRUE(shows("Krok 4 z 5"));
    EXPECT_TRUE(shows("Nástroje"));
    EXPECT_EQ(capsuleFills(), (std::vector<Color>{passed, passed, passed, current, ahead}));

    // Going back makes capsules 2 and 3 plain again: the colours follow the current position, not
    // the steps already visited.
    tapIdentifier("tut-capsule-1");
    EXPECT_TRUE(shows("Jaká škola?"));
    EXPECT_EQ(capsuleFills(), (std::vector<Color>{passed, current, ahead, ahead, ahead}));
}

TEST_F(TutorialSheet, AStepChangeScrollsBackToTheTopWithoutAnimation) {
    show();
    // Discards the scrolls recorded so far, so the one expected below belongs to the tap.
    host.takeScrolls();
    tap("Další");
    const auto scrolls = host.takeScrolls();
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].anchor, UnitPoint::top);
    EXPECT_FALSE(scrolls[0].animated);
}

TEST_F(TutorialSheet, EveryWayOutMarksItSeenWithoutATick) {
    const std::pair<const char*, std::function<void(TutorialSheet&)>> exits[] = {
        {"skip text", [](TutorialSheet& t) { t.tap("Přeskočit"); }},
        {"close button",
         [](TutorialSheet& t) {
             // The fixture's tap() finds nodes by text, so this one is looked up by label and the
             // host updated by hand.
             t.host.find(byLabel("Přeskočit")).tap();
             t.host.update();
         }},
        {"finish on the last step",
         [](TutorialSheet& t) {
             t.tapIdentifier("tut-capsule-4");
             t.tap("Začít");
         }},
    };
    for (const auto& [how, leave] : exits) {
        SCOPED_TRACE(how);
        // The exit before this one set the key and closed the sheet, so both are undone before the
        // next is tried.
        defaults->remove(ProgressStore::tutorialSeenKey);
        model->tutorialOpen.set(true);
        show();
        const auto tick = model->tick();
        leave(*this);
        EXPECT_FALSE(model->tutorialOpen());
        EXPECT_TRUE(defaults->getBool(ProgressStore::tutorialSeenKey));
        EXPECT_EQ(model->tick(), tick);
        EXPECT_FALSE(shows("Průvodce"));
        EXPECT_FALSE(model->progress().shouldAutoShowTutorial())
            << "it does not open by itself again";
    }
}

TEST_F(TutorialSheet, ReopeningStartsAgainOnTheFirstStepWithNoAnswer) {
    show();
    tapIdentifier("tut-capsule-2");
    tap("128");
    EXPECT_TRUE(shows("To není ono."));
    // The answer belongs to the sheet: it is still there after a detour.
    tap("Další");
    tap("Zpět");
    EXPECT_TRUE(shows("To není ono."));

    tap("Přeskočit");
    // Opened so that openTutorial() has something to close; the two sheets must not stay open
    // together.
    model->schoolPickerOpen.set(true);
    model->openTutorial();
    host.update();
    EXPECT_FALSE(model->schoolPickerOpen());
    EXPECT_TRUE(shows("Krok 1 z 5"));
    tapIdentifier("tut-capsule-2");
    EXPECT_FALSE(shows("To není ono."));
    EXPECT_FALSE(shows("Správně!"));
}

TEST_F(TutorialSheet, StepsBeyondTheFourthShowTheNavigationStep) {
    // Set before show(), which copies it into the sheet. Capsule 5 is then the sixth step, which
    // repeats the fifth one's title.
    totalSteps = 7;
    show();
    tapIdentifier("tut-capsule-5");
    EXPECT_TRUE(shows("Krok 6 z 7"));
    EXPECT_TRUE(shows("Čtyři karty"));
    tap("Další");
    EXPECT_TRUE(shows("Čtyři karty"));
    EXPECT_TRUE(shows("Začít"));
}

TEST_F(TutorialSheet, AMissingTranslationShowsItsKey) {
    model->lang.set(qb::UiLang::en);
    show();
    EXPECT_TRUE(shows("Step 1 of 5"));
    // The content has no entry for this key in either language, so the key itself is what appears.
    EXPECT_TRUE(shows("tut_s1_sub"));
}

} // namespace
