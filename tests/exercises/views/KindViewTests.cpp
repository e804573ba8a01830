#include "core/stores/MistakeStore.h"
#include "core/stores/ProgressStore.h"
#include "exercises/screens/UnitExercises.h"
#include "exercises/views/ExerciseScreen.h"
#include "theme/kit/KitHost.h"
#include "theme/kit/KitStyle.h"
#include "ui/Navigation.h"
#include "ui/render/Frame.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace kit_test;
using ui::byText;

class KindView : public test::ExerciseScreen {
protected:
    void SetUp() override {
        ExerciseScreen::SetUp();
        setMode(host, model->mode());
    }
    Palette palette() const { return themePalette(model->mode()); }

    // The mark icons the word fields show, in order.
    std::vector<std::string> markIcons() {
        std::vector<std::string> out;
        for (const ui::TestNode& icon : icons(host.root()))
            if (iconSize(icon) == 18 &&
                (assetOf(icon) == "ph-check-circle" || assetOf(icon) == "ph-x-circle"))
                out.push_back(assetOf(icon) == "ph-check-circle" ? "right" : "wrong");
        return out;
    }
    // The chips of the gap lines: their texts in order.
    std::vector<std::string> chipTexts() {
        std::vector<std::string> out;
        for (const ui::TestNode& found : host.findAll(ui::byRole(ui::Role::button)))
            if (found.text() != "Zkontrolovat")
                out.push_back(found.text());
        return out;
    }
};

TEST_F(KindView, TypedMarksAppearAtTheFirstCheckThenFollowTheTyping) {
    show(R"({"type": "typed", "rows": [{"prompt": "dog", "answers": ["der Hund"]},
        {"prompt": "cat", "answers": ["die Katze"], "mean": "kočka"}]})");
    typeInto(0, "der hund");
    EXPECT_TRUE(markIcons().empty());
    EXPECT_FALSE(host.contains(byText("kočka")));
    tap("Zkontrolovat");
    EXPECT_EQ(markIcons(), (std::vector<std::string>{"right", "wrong"}));
    EXPECT_TRUE(host.contains(byText("kočka")));
    typeInto(1, "Die Katze!");
    EXPECT_EQ(markIcons(), (std::vector<std::string>{"right", "right"}));
    EXPECT_TRUE(host.contains(byText("Oprav to"))); // the last check's result stays
    EXPECT_EQ(completions, 0);
    tap("Zkontrolovat");
    EXPECT_EQ(completions, 1);
}

TEST_F(KindView, TheWordPickerListsThePoolAndEveryDismissalClosesIt) {
    show(R"({"type": "verb", "pool": ["bin", "bist", "bin"],
        "rows": [{"before": "Ich", "answer": "bin", "after": "hier."}]})");
    EXPECT_EQ(chipTexts(), std::vector<std::string>{"\u2026"});
    EXPECT_TRUE(host.contains(byText("Ich")));
    EXPECT_TRUE(host.contains(byText("hier.")));

    host.find(byText("\u2026")).tap();
    settle();
    ASSERT_EQ(host.presentationCount(), 1u);
    const auto& sheet = host.frame().presentations.front();
    EXPECT_EQ(sheet.options.detents,
              (std::vector<ui::SheetDetent>{ui::SheetDetent::medium, ui::SheetDetent::large}));
    EXPECT_TRUE(sheet.options.dragIndicator);
    auto stack = host.sheet().find(ui::byRole(ui::Role::navigationStack));
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack.data<ui::NavigationStackData>().title, "Vyberte slovo");
    // One row per entry, equal words included, in pool order.
    auto rows = host.sheet().findAll(ui::byRole(ui::Role::button));
    std::vector<std::string> words;
    for (const auto& row : rows)
        words.push_back(row.text());
    EXPECT_EQ(words, (std::vector<std::string>{"bin", "bist", "bin", ""})); // then the cancel icon

    // The second "bin" picks that word and closes the sheet.
    rows[2].tap();
    settle();
    EXPECT_EQ(host.presentationCount(), 0u);
    EXPECT_EQ(chipTexts(), std::vector<std::string>{"bin"});

    // Cancel keeps the pick; so does a swipe.
    host.find(byText("bin")).tap();
    settle();
    host.sheet().findAll(ui::byRole(ui::Role::button)).back().tap();
    settle();
    EXPECT_EQ(host.presentationCount(), 0u);
    host.find(byText("bin")).tap();
    settle();
    EXPECT_TRUE(host.dismissTopmost());
    settle();
    EXPECT_EQ(host.presentationCount(), 0u);
    EXPECT_EQ(chipTexts(), std::vector<std::string>{"bin"});
    // Not judged before a check; then right, in the success tone.
    const auto unjudged = icons(host.root());
    EXPECT_TRUE(std::none_of(unjudged.begin(), unjudged.end(), [](const ui::TestNode& i) {
        return assetOf(i) == "ph-check-circle";
    }));
    tap("Zkontrolovat");
    EXPECT_EQ(completions, 1);
    auto found = icons(host.root());
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const ui::TestNode& i) {
        return assetOf(i) == "ph-check-circle" && i.foregroundColor() == uiColor(palette().success);
    }));
}

// The sheet is drawn outside the page, so it carries the page's colour scheme and ink itself.
TEST_F(KindView, TheWordPickerTakesTheColourModeOfThePage) {
    show(R"({"type": "verb", "pool": ["bin"], "rows": [{"answer": "bin"}]})");
    for (ColorMode mode : bothModes) {
        SCOPED_TRACE(modeName(mode));
        model->mode.set(mode);
        settle();
        host.find(byText("\u2026")).tap();
        settle();
        ASSERT_EQ(host.presentationCount(), 1u);
        const ui::Node& content = host.frame().presentations.front().content;
        const auto* scheme = content.findLast<ui::modifier::PreferredColorScheme>();
        ASSERT_NE(scheme, nullptr);
        EXPECT_EQ(scheme->scheme,
                  mode == ColorMode::dark ? ui::ColorScheme::dark : ui::ColorScheme::light);
        EXPECT_EQ(host.sheet().foregroundColor(), uiColor(themePalette(mode).ink));
        EXPECT_TRUE(host.dismissTopmost());
        settle();
    }
}

TEST_F(KindView, NoBlankPassesBeforeItIsPicked) {
    show(R"({"type": "dialog", "pool": ["heiße"], "dialogues": [
        {"name": "A", "rows": [{"answer": "heiße"}, {"answer": "heiße"}]}]})");
    host.find(byText("\u2026")).tap();
    settle();
    host.sheet().findAll(ui::byRole(ui::Role::button)).front().tap();
    settle();
    tap("Zkontrolovat");
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(host.contains(byText("Oprav to")));
}

TEST_F(KindView, HangmanKeysTurnOffAsTheyAreUsedAndAfterALostWord) {
    show(R"({"type": "hangman", "words": ["ja"], "tips": ["yes"],
        "letters": ["a", "b", "c", "d", "e", "f", "g", "j"]})");
    EXPECT_TRUE(host.contains(byText("Slovo 1 z 1")));
    EXPECT_TRUE(host.contains(byText("Nápověda: yes")));
    EXPECT_TRUE(host.contains(byText("0 / 6")));
    tap("a");
    EXPECT_FALSE(button("a").isEnabled());
    EXPECT_TRUE(button("b").isEnabled());
    for (const char* key : {"b", "c", "d"})
        tap(key);
    EXPECT_EQ(host.find(byText("3 / 6")).foregroundColor(), uiColor(palette().ink3));
    tap("e");
    EXPECT_EQ(host.find(byText("4 / 6")).foregroundColor(), uiColor(palette().error));
    EXPECT_FALSE(button("Znovu").exists());
    tap("f");
    tap("g");
    EXPECT_TRUE(host.contains(byText("6 / 6")));
    EXPECT_TRUE(host.contains(byText("Bylo to JA.")));
    EXPECT_FALSE(button("j").isEnabled());
    tap("Znovu");
    EXPECT_TRUE(host.contains(byText("0 / 6")));
    EXPECT_FALSE(host.contains(byText("Bylo to JA.")));
    tap("j");
    EXPECT_EQ(completions, 0);
    tap("a");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(host.contains(byText("Vše uhodnuto")));
    for (const char* key : {"a", "b", "j"})
        EXPECT_FALSE(button(key).isEnabled()) << key;
    // The figure is drawn on a canvas of 300 by 160.
    auto canvases = findWhere(
        host.root(), [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::canvas; });
    ASSERT_EQ(canvases.size(), 1u);
    EXPECT_EQ(canvases[0].frame()->width, 300);
    EXPECT_EQ(canvases[0].frame()->height, 160);
}

TEST_F(KindView, ChoiceFilesMistakesUnderTheRouteSubjectInOneRebuild) {
    host.setEnvironment<StudySubjectKey>(std::string("wifi"));
    std::string json = R"({"type": "choice", "questions": [)";
    for (int i = 0; i < 30; ++i)
        json += (i ? "," : "") + std::string(R"({"prompt": "Otázka )") + std::to_string(i) +
                R"(", "options": ["a", "b"]})";
    show(json + "]}");
    const auto tickBefore = model->tick();
    rebuilds = 0;
    tap("Zkontrolovat");
    EXPECT_EQ(model->tick(), tickBefore + 30);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(model->mistakes().items("wifi").size(), 30u);
    // Cards run 1, 2, 3 … in order.
    EXPECT_TRUE(host.contains(byText("1")));
    EXPECT_TRUE(host.contains(byText("30")));
}

TEST_F(KindView, VocabularySubmitsOnReturnAndShowsTheFinishedLabel) {
    show(R"({"type": "vocab", "sections": [{"header": "Tiere", "rows": [
        {"prompt": "pes", "answers": "der Hund"}, {"prompt": "ulice", "answers": "die Straße"}]}]})",
         "Slovíčka");
    EXPECT_TRUE(host.contains(byText("0 / 2")));
    EXPECT_FALSE(host.contains(byText("Přehlásky")));
    typeInto(0, "der Hund");
    fields()[0].submit();
    settle();
    EXPECT_TRUE(host.contains(byText("1 / 2")));
    EXPECT_TRUE(host.contains(byText("ulice")));
    EXPECT_TRUE(host.contains(byText("Přehlásky"))); // "Straße" holds ß
    typeInto(0, "die strasse");
    tap("Zkontrolovat");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(host.contains(byText("Hotovo")));
    EXPECT_TRUE(fields().empty());
    EXPECT_FALSE(button("Zkontrolovat").exists());
}

TEST_F(KindView, UnitScreensMarkTheirKeysOnEveryCompletion) {
    AppModel* m = model.get();
    struct Case {
        std::function<ui::Node()> screen;
        const char* key;
        const char* action;
    } cases[] = {
        {[m] {
             return ui::Node(GermanExercise{m, 3, 12});
         },
         "g.3.12", "Dokončit"},
        {[m] {
             return ui::Node(MluvExercise{m, 7});
         },
         "mluv.7", "Dokončit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        showView(c.screen);
        const auto tickBefore = model->tick();
        tap(c.action);
        EXPECT_TRUE(model->progress().done(c.key));
        EXPECT_EQ(model->tick(), tickBefore + 1);
        tap(c.action);
        EXPECT_EQ(model->tick(), tickBefore + 2);
    }
    showView([m] { return ui::Node(VocabExercise{m, 3}); });
    auto scrolls = findWhere(
        host.root(), [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::scroll; });
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls[0].modifier<ui::modifier::NavigationTitle>()->title, "Slovíčka");
    typeInto(0, "dům");
    tap("Zkontrolovat");
    EXPECT_TRUE(model->progress().done("g.3.vocab"));
}

TEST_F(KindView, MissingUnitsShowNothingAndMissingExercisesTheQuestionMark) {
    AppModel* m = model.get();
    struct Case {
        std::function<ui::Node()> screen;
        bool questionMark;
    } cases[] = {
        {[m] {
             return ui::Node(GermanExercise{m, 3, 13});
         },
         true},
        {[m] {
             return ui::Node(GermanExercise{m, 3, 99});
         },
         true},
        {[m] {
             return ui::Node(GermanExercise{m, 4, 1});
         },
         false},
        {[m] {
             return ui::Node(GermanExercise{m, 9, 1});
         },
         false},
        {[m] {
             return ui::Node(VocabExercise{m, 4});
         },
         false},
        {[m] {
             return ui::Node(MluvExercise{m, 8});
         },
         false},
    };
    for (const Case& c : cases) {
        showView(c.screen);
        EXPECT_EQ(host.contains(byText("?")), c.questionMark);
        EXPECT_TRUE(host.findAll(ui::byRole(ui::Role::button)).empty());
    }
    EXPECT_TRUE(model->progress().completedIds().empty());
}

} // namespace
} // namespace qb
