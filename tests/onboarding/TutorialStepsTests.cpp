#include "TutorialFixture.h"
#include "onboarding/OpenSubjects.h"
#include "onboarding/TutorialWeek.h"
#include "theme/Subject.h"
#include "ui/Text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qb::ui;
using qb::ColorMode;
using qb::ProgressStore;
using qb::UiLang;

class TutorialStep : public qb::test::TutorialFixture {
protected:
    void showStep(int index) {
        show();
        if (index > 0)
            tapIdentifier("tut-capsule-" + std::to_string(index));
    }
    TestNode option(int i) { return host.find(byIdentifier("tut-option-" + std::to_string(i))); }
    TestNode school(int i) { return host.find(byIdentifier("tut-school-" + std::to_string(i))); }
};

TEST_F(TutorialStep, EnglishChangesEveryTextAtOnceAndIsSaved) {
    showStep(0);
    const auto tick = model->tick();
    tap("English");
    EXPECT_EQ(model->lang(), UiLang::en);
    EXPECT_EQ(saved(std::string(ProgressStore::langKey)), "en");
    EXPECT_TRUE(shows("Step 1 of 5"));
    EXPECT_TRUE(shows("Welcome"));
    EXPECT_TRUE(shows("Next"));
    EXPECT_TRUE(shows("Light")) << "the mode chips follow the language";
    EXPECT_TRUE(shows("Čeština")) << "the language chips read the same in both";
    EXPECT_EQ(model->tick(), tick);
    EXPECT_TRUE(model->tutorialOpen());
}

TEST_F(TutorialStep, TheModeChipsSwitchThePaletteAndSaveTheMode) {
    for (const auto& [chip, mode, stored] :
         {std::tuple{"Světlý", ColorMode::light, "light"}, {"Tmavý", ColorMode::dark, "dark"}}) {
        SCOPED_TRACE(chip);
        showStep(0);
        tap(chip);
        EXPECT_EQ(model->mode(), mode);
        EXPECT_EQ(saved(std::string(ProgressStore::modeKey)), stored);
        EXPECT_EQ(host.find(byText("Vítej")).foregroundColor(),
                  qb::uiColor(qb::themePalette(mode).onGlow));
    }
}

TEST(OpenSubjects, OnlyATrueOrANonZeroNumberOpensASubject) {
    const auto content = qb::J::parse(R"({"s": [
        {"key": "yes"}, {"key": "one", "open": 1}, {"key": "text", "open": "true"},
        {"key": "zero", "open": 0}, {"key": "false", "open": false}, {"key": "half", "open": 0.5},
        {"key": "null", "open": null}, {"key": "true", "open": true}]})");
    ASSERT_TRUE(content);
    std::vector<std::string> open;
    for (const auto& subject : qb::openSubjects(content->arr("s")))
        open.push_back(subject.str("key"));
    EXPECT_EQ(open, (std::vector<std::string>{"one", "half", "true"}));
}

TEST_F(TutorialStep, ChoosingASchoolStoresItMarksTheCardAndPreviewsItsOpenSubjects) {
    showStep(1);
    // With every subject active: the open ones are networks, maths and the odd one.
    EXPECT_TRUE(shows("Předmětů: 3"));
    EXPECT_TRUE(shows("3 předmětů")) << "empty subject keys are not counted";
    EXPECT_FALSE(school(0).isSelected());

    const auto tick = model->tick();
    tapIdentifier("tut-school-0");
    EXPECT_TRUE(school(0).isSelected());
    EXPECT_FALSE(school(1).isSelected());
    EXPECT_EQ(model->schoolType(), "it");
    EXPECT_EQ(saved(std::string(ProgressStore::schoolTypeKey)), "it");
    EXPECT_TRUE(defaults->getBool(ProgressStore::schoolConfiguredKey));
    EXPECT_EQ(model->tick(), tick + 1);
    // Networks is open; English is "open" only as text; hardware is closed.
    EXPECT_TRUE(shows("Předmětů: 1"));
    EXPECT_TRUE(shows("Sítě"));
    EXPECT_FALSE(shows("Angličtina"));
    EXPECT_FALSE(shows("Hardware"));

    tapIdentifier("tut-school-1");
    EXPECT_FALSE(school(0).isSelected());
    EXPECT_TRUE(school(1).isSelected());
    EXPECT_TRUE(shows("Předmětů: 1"));
    EXPECT_TRUE(shows("Matematika"));

    // The same card again runs the whole choice again.
    tapIdentifier("tut-school-1");
    EXPECT_EQ(model->tick(), tick + 3);
}

TEST_F(TutorialStep, SchoolTypesWithoutAnIdAllShowSelectedOnceOneIsChosen) {
    showStep(1);
    tapIdentifier("tut-school-2");
    EXPECT_EQ(model->schoolType(), "");
    EXPECT_TRUE(school(2).isSelected());
    EXPECT_TRUE(school(3).isSelected());
    EXPECT_FALSE(school(0).isSelected());
    EXPECT_TRUE(shows("school_nameless")) << "an untranslated name shows its key";
}

TEST_F(TutorialStep, ContentWithoutSchoolTypesShowsTheHeaderAndThePreview) {
    contentText = R"({"i18n": {"tut_s2_title": {"cs": "Jaká škola?", "en": "Which?"},
        "tut_s2_preview_label": {"cs": "Předmětů: %s", "en": "Subjects: %s"}}})";
    start();
    token = model->observers().subscribe([this] { host.window().setNeedsUpdate(); });
    showStep(1);
    EXPECT_TRUE(shows("Jaká škola?"));
    EXPECT_TRUE(shows("Předmětů: 0"));
    EXPECT_FALSE(school(0).exists());
}

TEST_F(TutorialStep, TheDemonstrationQuestionIsJudgedOnEveryTap) {
    showStep(2);
    const auto p = palette();
    struct Look {
        Color fill;
        Color stroke;
        double width;
    };
    const Look plain{qb::uiColor(p.paper), qb::uiColor(p.line), 1};
    const Look right{qb::uiColor(p.successSoft), qb::uiColor(p.success), 1.5};
    const Look wrong{qb::uiColor(p.errorSoft), qb::uiColor(p.error), 1.5};
    const auto expectLooks = [&](std::vector<Look> looks, Color border) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(option(i).backgroundColor(), looks[static_cast<size_t>(i)].fill);
            EXPECT_EQ(option(i).border(), std::make_pair(looks[static_cast<size_t>(i)].stroke,
                                                         looks[static_cast<size_t>(i)].width));
        }
        EXPECT_EQ(host.find(byIdentifier("tut-demo")).border(), std::make_pair(border, 1.5));
    };

    expectLooks({plain, plain, plain}, qb::uiColor(p.accent.solid, 0.4));
    EXPECT_TRUE(shows("A"));
    EXPECT_FALSE(shows("Čtyři bajty."));

    tap("128");
    expectLooks({right, plain, wrong}, qb::uiColor(p.error));
    EXPECT_TRUE(shows("To není ono."));
    EXPECT_TRUE(shows("Čtyři bajty."));
    EXPECT_FALSE(shows("A")) << "the right option is revealed with a check";
    EXPECT_EQ(host.find(byText("32")).font().resolvedWeight(), FontWeight::semibold);
    EXPECT_EQ(host.find(byText("64")).font().resolvedWeight(), FontWeight::regular);

    tap("32");
    expectLooks({right, plain, plain}, qb::uiColor(p.success));
    EXPECT_TRUE(shows("Správně!"));
    EXPECT_TRUE(shows("Čtyři bajty."));
    EXPECT_EQ(model->tick(), 0);
}

TEST(TutorialWeek, DayLabelsFollowTheLanguageAndTheFrozenDayTheMode) {
    EXPECT_EQ(qb::weekDayLabels(UiLang::cs)[0], "Po");
    EXPECT_EQ(qb::weekDayLabels(UiLang::cs)[6], "Ne");
    EXPECT_EQ(qb::weekDayLabels(UiLang::en)[0], "Mo");
    EXPECT_EQ(qb::weekDayLabels(UiLang::en)[6], "Su");
    const auto light = qb::iceSolid(ColorMode::light);
    const auto dark = qb::iceSolid(ColorMode::dark);
    EXPECT_DOUBLE_EQ(light.red, 0.145);
    EXPECT_DOUBLE_EQ(light.green, 0.588);
    EXPECT_DOUBLE_EQ(light.blue, 0.745);
    EXPECT_DOUBLE_EQ(dark.red, 0.22);
    EXPECT_DOUBLE_EQ(dark.green, 0.74);
    EXPECT_DOUBLE_EQ(dark.blue, 0.97);
}

TEST_F(TutorialStep, TheSampleWeekMarksTodayAndTheFrozenDay) {
    for (const auto& [lang, today] : {std::pair{UiLang::cs, "Ne"}, {UiLang::en, "Su"}}) {
        SCOPED_TRACE(today);
        model->lang.set(lang);
        showStep(3);
        const auto accent = palette().accent;
        auto label = host.find(byText(today));
        EXPECT_EQ(label.font().resolvedWeight(), FontWeight::bold);
        EXPECT_EQ(label.foregroundColor(), qb::uiColor(accent.text));
        EXPECT_EQ(host.find(byText(lang == UiLang::cs ? "Po" : "Mo")).font().resolvedWeight(),
                  FontWeight::medium);
        EXPECT_EQ(host.find(byIdentifier("tut-day-0")).backgroundColor(),
                  qb::uiColor(accent.solid));
        EXPECT_EQ(host.find(byIdentifier("tut-day-6")).backgroundColor(), qb::uiColor(accent.soft));
        const auto ice = qb::iceSolid(model->mode());
        EXPECT_EQ(host.find(byIdentifier("tut-day-5")).backgroundColor(),
                  Color::srgb(ice.red, ice.green, ice.blue));
    }
}

TEST_F(TutorialStep, NothingOnTheLastStepsChangesAStoredValue) {
    showStep(3);
    const auto mode = saved(std::string(ProgressStore::modeKey));
    tap("Nástroje");
    tap("Další");
    tap("Čtyři karty");
    EXPECT_EQ(saved(std::string(ProgressStore::modeKey)), mode);
    EXPECT_FALSE(defaults->has(ProgressStore::schoolTypeKey));
    EXPECT_EQ(model->tick(), 0);
}

} // namespace
