/*
 * Records mistakes in the model's store, shows the mistakes screen and plays it through: filtering
 * the list, drilling a round, reading the result and going back. The screen and the tests share
 * that store, so an answer given on the page can be checked in the data, and the data left over
 * decides what the list offers next. Mistakes are recorded before the screen is shown, and a round
 * runs in a set order: answer, check, then move on or see the result.
 */
#include "ReviewFixture.h"
#include "core/stores/MistakeStore.h"
#include "review/MistakesScreen.h"
#include "theme/AnswerLooks.h"
#include "theme/kit/KitHost.h"

#include <gtest/gtest.h>

namespace {

using namespace qb::ui;
using qb::AppModel;
using qb::MistakeStore;

class MistakesScreenTest : public qb::test::ReviewFixture {
protected:
    // Returns a reference to the model's own store, so later calls see what the screen has
    // changed.
    MistakeStore& store() { return model->mistakes(); }

    // A typed maths mistake, as the maths practice records it.
    void typedMistake(const std::string& prompt, const std::string& answer) {
        // No options and a right index of -1 make this a question with a typed answer; the
        // expected answer is a text such as "num:36".
        store().record("function", "Čísla", prompt, {}, -1, answer, "");
        // Moves the clock on so that two mistakes recorded in a row do not fall at the same time.
        clock->advance(std::chrono::seconds(1));
    }
    // The right answer is given as an index into the options, and the expected text stays empty.
    void choiceMistake(const std::string& subject, const std::string& prompt,
                       std::vector<std::string> options, std::int64_t correct) {
        store().record(subject, "", prompt, std::move(options), correct, "", "");
        clock->advance(std::chrono::seconds(1));
    }

    void showScreen() {
        show([](AppModel& vm) { return Node(qb::MistakesScreen{&vm}); });
    }
    // Updates the host after the tap, so the lines after a call already see the new page.
    bool press(const std::string& label) {
        const bool tapped = tapText(label);
        host.update();
        return tapped;
    }
    // Searched anew at each call, so it gives the field of the question now on the page.
    TestNode field() { return host.find(byRole(Role::textField)); }
};

TEST_F(MistakesScreenTest, WithoutMistakesTheListSaysSoAndOffersNothing) {
    showScreen();
    EXPECT_EQ(bar().title, "Chyby");
    EXPECT_EQ(bar().subtitle, "Nic k opakování");
    EXPECT_TRUE(bar().toolbar.empty());
    EXPECT_TRUE(host.contains(byText("Žádné chyby")));
    EXPECT_TRUE(host.contains(byText("Zatím nic.")));
    EXPECT_FALSE(host.contains(byTextContaining("Vše (")));
    EXPECT_FALSE(host.contains(byTextContaining("Procvičit otázky")));
}

TEST_F(MistakesScreenTest, FilterChipsListSubjectsByCountAndFilterTheRows) {
    choiceMistake("wifi", "Kolik bitů má IPv4 adresa?", {"32", "64"}, 0);
    choiceMistake("wifi", "Co určuje maska sítě?", {"síť", "barvu"}, 0);
    typedMistake("Kolik je 6 · 6?", "num:36");
    showScreen();
    EXPECT_EQ(bar().subtitle, "K procvičení: 3");
    std::vector<std::string> chips;
    // The pattern " (" matches the chip labels, which end in a count; they are collected in page
    // order.
    for (const auto& chip : host.findAll(byTextContaining(" (")))
        chips.push_back(chip.text());
    // The total comes first, then the subjects from the most mistakes to the fewest.
    EXPECT_EQ(chips, (std::vector<std::string>{"Vše (3)", "Sítě (2)", "Matematika (1)"}));
    EXPECT_TRUE(chipSelected("Vše (3)"));
    EXPECT_FALSE(chipSelected("Sítě (2)"));

    press("Matematika (1)");
    EXPECT_TRUE(chipSelected("Matematika (1)"));
    EXPECT_FALSE(chipSelected("Vše (3)"));
    EXPECT_TRUE(host.contains(byText("Kolik je 6 · 6?")));
    EXPECT_FALSE(host.contains(byText("Co určuje maska sítě?")));
    // The drill button counts the rows left by the filter: one here, and three again once the
    // filter is taken off.
    EXPECT_TRUE(host.contains(byText("Procvičit otázky: 1")));
    // A row without a topic is headed by its subject; its count is the store's.
    EXPECT_TRUE(host.contains(byText("špatně 1×")));

    press("Vše (3)");
    EXPECT_TRUE(host.contains(byText("Co určuje maska sítě?")));
    EXPECT_TRUE(host.contains(byText("Procvičit otázky: 3")));
}

TEST_F(MistakesScreenTest, AFilterWhoseSubjectIsAllFixedGivesWayToTheMistakesLeft) {
    // Two subjects are needed at the start, because a single one would have no chip to press.
    choiceMistake("wifi", "Kolik bitů má IPv4 adresa?", {"32", "64"}, 0);
    typedMistake("Kolik je 6 · 6?", "num:36");
    showScreen();
    press("Sítě (1)");
    press("Procvičit otázky: 1");
    // The right answer takes the last networking mistake out of the store while the filter still
    // points at that subject.
    press("32");
    press("Zkontrolovat");
    press("Zobrazit výsledek");
    press("Zpět");
    // One subject left: no chips, and its mistake is listed and can be drilled, not hidden
    // behind a filter on the subject fixed a moment ago.
    EXPECT_EQ(bar().subtitle, "K procvičení: 1");
    EXPECT_FALSE(host.contains(byTextContaining("Vše (")));
    EXPECT_TRUE(host.contains(byText("Kolik je 6 · 6?")));
    EXPECT_TRUE(host.contains(byText("Procvičit otázky: 1")));
}

TEST_F(MistakesScreenTest, MistakesOfOneSubjectHaveNoChipsAndTheDrillTakesTheFirstTen) {
    for (int i = 0; i < 14; ++i)
        choiceMistake("wifi", "Otázka číslo " + std::to_string(i), {"a", "b"}, 0);
    // Missed twice: first in the store's order.
    choiceMistake("wifi", "Otázka číslo 13", {"a", "b"}, 0);
    showScreen();
    EXPECT_FALSE(host.contains(byTextContaining("Vše (")));
    // Fourteen different prompts were recorded, so the button has to name the ten a round takes
    // and not the number listed.
    ASSERT_TRUE(press("Procvičit otázky: 10"));
    EXPECT_TRUE(host.contains(byText("1 / 10")));
    EXPECT_TRUE(host.contains(byText("Otázka číslo 13")));
    // Only the list offers to delete everything.
    EXPECT_TRUE(bar().toolbar.empty());
}

TEST_F(MistakesScreenTest, TheTrashButtonDeletesEveryMistakeAtOnce) {
    choiceMistake("wifi", "Kolik bitů má IPv4 adresa?", {"32", "64"}, 0);
    showScreen();
    ASSERT_EQ(bar().toolbar.size(), 1u);
    // Found by its label, as press looks for visible text. One tap is enough; the test answers no
    // question in between.
    auto trash = host.find(byLabel("Smazat vše"));
    ASSERT_TRUE(trash.tap());
    host.update();
    EXPECT_TRUE(store().items().empty());
    EXPECT_TRUE(host.contains(byText("Žádné chyby")));
}

TEST_F(MistakesScreenTest, ATypedMathsMistakeIsFixedByAnAnswerTheMathsCheckerAccepts) {
    typedMistake("Souřadnice průsečíku?", "pair:4; 3");
    // Read after the mistake is recorded, so the increase checked below comes from the drill.
    const std::int64_t tickBefore = model->tick();
    showScreen();
    press("Procvičit otázky: 1");
    // Nothing typed, or blanks only: the check does nothing.
    press("Zkontrolovat");
    field().type("   ");
    press("Zkontrolovat");
    EXPECT_FALSE(host.contains(byText("Správně!")));

    // The stored text "pair:4; 3" has a prefix the learner does not type; the answer is compared
    // by the maths checker and not as plain text.
    field().type("4; 3");
    press("Zkontrolovat");
    EXPECT_TRUE(host.contains(byText("Správně!")));
    EXPECT_FALSE(host.contains(byTextContaining("Správně: "))); // only for a wrong answer
    // A right answer removes the mistake from the store at the check, before the round is
    // finished.
    EXPECT_TRUE(store().items().empty());
    EXPECT_GT(model->tick(), tickBefore);
    // Once checked, the answer can no longer be edited.
    EXPECT_FALSE(field().isEnabled());

    // The round has one question, so the result button takes the place of "Další" at once.
    press("Zobrazit výsledek");
    EXPECT_TRUE(host.contains(byText("Kolo dokončeno")));
    EXPECT_TRUE(host.contains(byText("Opraveno 1 z 1.")));
    // Nothing left under the filter: back to the list.
    press("Zpět");
    EXPECT_TRUE(host.contains(byText("Žádné chyby")));
}

TEST_F(MistakesScreenTest, AWrongAnswerCountsAgainShowsTheRightOneAndStaysForAnotherRound) {
    typedMistake("Délka úhlopříčky čtverce o straně 5?", "5√2");
    typedMistake("Kolik je 6 · 6?", "num:36");
    showScreen();
    press("Procvičit otázky: 2");
    // "52" reads as fifty-two, not five times the root of two.
    field().type("52");
    press("Zkontrolovat");
    EXPECT_TRUE(host.contains(byText("Ještě ne.")));
    EXPECT_TRUE(host.contains(byText("Správně: 5√2")));
    const auto items = store().items();
    // The wrong answer adds no third entry: it raises the count of the existing one from 1 to 2,
    // which also puts it at the front.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items.front().prompt, "Délka úhlopříčky čtverce o straně 5?");
    EXPECT_EQ(items.front().wrongCount, 2);
    // The explanation comes from the subject's slides.
    EXPECT_TRUE(host.contains(byText("Proč")));

    press("Další");
    EXPECT_TRUE(host.contains(byText("2 / 2")));
    // "36" is accepted for "num:36", so one of the two mistakes is gone after this round.
    field().type("36");
    press("Zkontrolovat");
    press("Zobrazit výsledek");
    EXPECT_TRUE(host.contains(byText("Opraveno 1 z 2.")));
    // The new round is built from what is still wrong, so the counter starts at one of one.
    press("Procvičit znovu");
    EXPECT_TRUE(host.contains(byText("1 / 1")));
}

TEST_F(MistakesScreenTest, AChoiceCheckMarksTheOptionsAndAsksTheAssistantAboutThem) {
    choiceMistake("wifi", "Kolik bitů má IPv4 adresa?", {"32", "64", "128"}, 0);
    showScreen();
    press("Procvičit otázky: 1");
    // Picks a wrong option, so that after the check the three options need three different looks:
    // right, wrong pick and untouched.
    press("64");
    press("Zkontrolovat");
    // Taps after the check change nothing.
    press("128");
    // The right option marked right, the pick marked wrong, the other one unmarked.
    const auto palette = qb::themePalette(qb::ColorMode::light);
    // Asks the app's own look function for the expected icon, so the test checks which state an
    // option has and not the name of a picture. The mark is true for right, false for wrong and
    // empty for none.
    auto iconOf = [&](bool selected, qb::Mark mark) {
        return std::string(
            qb::rawValue(qb::optionChipLook(selected, mark, palette, palette.accent).icon));
    };
    std::vector<std::string> assets;
    for (const auto& icon : qb::kit_test::icons(host.root()))
        assets.push_back(qb::kit_test::assetOf(icon));
    // The pill's icon is at index 0, so the options' icons are at 1 to 3; the size has to be
    // certain before the iterators below are formed.
    ASSERT_GE(assets.size(), 4u); // the pill's, then one per option
    EXPECT_EQ(std::vector<std::string>(assets.begin() + 1, assets.begin() + 4),
              (std::vector<std::string>{iconOf(false, true), iconOf(true, false),
                                        iconOf(false, std::nullopt)}));
    EXPECT_TRUE(host.contains(byText("Z lekce: IP adresa")));
    ASSERT_TRUE(press("Zeptat se"));
    ASSERT_TRUE(model->quillAiContext().has_value());
    // Still the option that was checked: the later tap on "128" has not replaced it.
    EXPECT_EQ(model->quillAiContext()->userAnswer, "64");
    EXPECT_EQ(model->quillAiContext()->correctAnswer, "32");
    EXPECT_EQ(model->quillAiContext()->subjectLabel, "wifi");
    // One from recording the mistake and one from the wrong check.
    EXPECT_EQ(store().items().front().wrongCount, 2);
}

TEST_F(MistakesScreenTest, SavedMistakesFromOtherBuildsStillMoveOn) {
    // A right index past the options, and a typed mistake without an expected answer.
    choiceMistake("wifi", "Index mimo možnosti", {"a", "b"}, 5);
    // With no expected answer, the text typed below counts as wrong too.
    typedMistake("Bez očekávané odpovědi", "");
    showScreen();
    press("Procvičit otázky: 2");
    for (int question = 0; question < 2; ++question) {
        // The option on the page tells which of the two questions is showing, so their order does
        // not matter.
        if (host.find(byText("a")))
            press("a");
        else
            field().type("cokoli");
        press("Zkontrolovat");
        EXPECT_TRUE(host.contains(byText("Ještě ne."))) << question;
        // The button after the check depends on the position: the first question leads on, the
        // second ends the round.
        press(question == 0 ? "Další" : "Zobrazit výsledek");
    }
    // Both questions were passed and neither counts as corrected, so such entries do not block the
    // way to the result.
    EXPECT_TRUE(host.contains(byText("Opraveno 0 z 2.")));
}

} // namespace
