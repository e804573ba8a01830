#include "core/stores/MistakeStore.h"
#include "home/HomeViewFixture.h"
#include "home/PracticeHome.h"
#include "home/SchoolPickerModalView.h"
#include "home/SettingsScreen.h"

namespace qb::test {
namespace {

class PracticeHomeTest : public HomeViewFixture {
protected:
    void SetUp() override {
        HomeViewFixture::SetUp();
        show([](AppModel& m) { return ui::Node(PracticeHome{&m}); });
    }
};

TEST_F(PracticeHomeTest, OpenSubjectsAreTilesAndTheOthersComeLater) {
    for (const char* tile : {"Sítě", "Hardware", "Zvláštní", "Matematika"})
        EXPECT_TRUE(has(tile)) << tile;
    // Not open: a capsule of the coming-soon section, which opens nothing.
    EXPECT_TRUE(has("Čeština"));
    EXPECT_TRUE(has("subjects_soon"));
    // Every open subject is shown, so there is no shown-count row.
    EXPECT_FALSE(host.contains(ui::byTextContaining("Zobrazeno")));

    ASSERT_TRUE(tapText("Sítě"));
    EXPECT_EQ(model->practicePath(), std::vector<Route>{Route::netYears()});
    // A subject whose page is the home itself is a bare cover.
    tapText("Zvláštní");
    tapText("Čeština");
    EXPECT_EQ(model->practicePath().size(), 1u);
}

TEST_F(PracticeHomeTest, ASchoolTypeNarrowsTheTilesAndOffersTheRest) {
    model->selectSchoolType("oa");
    host.update();
    // "oa" lists mathematics and German; German is not open.
    EXPECT_TRUE(has("Matematika"));
    EXPECT_FALSE(has("Sítě"));
    EXPECT_TRUE(has("Němčina"));
    EXPECT_TRUE(has("Zobrazeno 1 z 4 předmětů"));
    ASSERT_TRUE(tapText("school_show_all_action"));
    EXPECT_TRUE(model->schoolPickerOpen());
    // The school set-up card is gone once a type was chosen.
    EXPECT_FALSE(has("school_home_setup_title"));
}

TEST_F(PracticeHomeTest, SetupCardChoosesOrDismisses) {
    ASSERT_TRUE(has("school_home_setup_title"));
    ASSERT_TRUE(tapText("IT škola"));
    EXPECT_EQ(model->schoolType(), "it");
    EXPECT_TRUE(model->schoolConfigured());
    host.update();
    EXPECT_FALSE(has("school_home_setup_title"));
    // The pill names the type in the accent colours.
    EXPECT_TRUE(has("IT škola"));
}

TEST_F(PracticeHomeTest, ChangelogShowsThreeEntriesUntilDismissed) {
    model->showChangelog.set(true);
    host.update();
    EXPECT_TRUE(has("první"));
    EXPECT_TRUE(has("třetí"));
    EXPECT_FALSE(has("čtvrtá"));
    EXPECT_TRUE(has("2024-05-01"));
    model->lang.set(UiLang::en);
    host.update();
    EXPECT_TRUE(has("first"));
    EXPECT_TRUE(has("druhá")); // no English lines: the Czech ones
    ASSERT_TRUE(tapText("changelog_dismiss"));
    host.update();
    EXPECT_FALSE(model->showChangelog());
    EXPECT_FALSE(has("first"));
}

TEST_F(PracticeHomeTest, HeroAndTilesFollowACompletion) {
    EXPECT_TRUE(has("0 %"));
    model->progress().mark("hw.1");
    model->bumpTick();
    host.update();
    // 1 of 7 counted exercises (2 networking, 4 hardware, 1 mathematics) is 14 per cent.
    EXPECT_TRUE(has("14 %"));
    EXPECT_TRUE(has("1 / 7"));
}

TEST_F(PracticeHomeTest, StudyToolsPushTheirRoutesAndCountMistakes) {
    EXPECT_TRUE(has("Nic k opakování"));
    model->mistakes().record("wifi", "t", "Co je IP?", {"a", "b"}, 0, "", "");
    model->bumpTick();
    host.update();
    EXPECT_TRUE(has("K procvičení: 1"));
    ASSERT_TRUE(tapText("mistakes_title"));
    ASSERT_TRUE(tapText("exam_title"));
    ASSERT_TRUE(tapText("vid_title"));
    EXPECT_EQ(model->practicePath(),
              (std::vector<Route>{Route::mistakes(), Route::exam(), Route::videos()}));
}

class SchoolPickerTest : public HomeViewFixture {
protected:
    void SetUp() override {
        HomeViewFixture::SetUp();
        show([](AppModel& m) { return ui::Node(SchoolPickerModalView{&m}); });
    }
};

TEST_F(SchoolPickerTest, RowsChooseTypesAndChipsBuildACustomSet) {
    EXPECT_TRUE(has("Zobrazeno 4 z 4 předmětů"));
    // Each type lists three subject keys; the empty text is not counted.
    EXPECT_EQ(host.findAll(ui::byText("Předmětů: 3")).size(), 2u);
    ASSERT_TRUE(tapText("Obchodní akademie"));
    EXPECT_EQ(model->schoolType(), "oa");
    host.update();
    EXPECT_TRUE(has("Zobrazeno 1 z 4 předmětů"));
    // Only open subjects have chips; tapping one adds it to a custom set.
    ASSERT_TRUE(tapText("Sítě"));
    EXPECT_EQ(model->schoolType(), "custom");
    EXPECT_EQ(model->customSubjects(), (SubjectKeys{"de", "function", "wifi"}));
    host.update();
    ASSERT_TRUE(tapText("Sítě"));
    EXPECT_EQ(model->customSubjects(), (SubjectKeys{"de", "function"}));
    EXPECT_FALSE(has("Čeština"));
    ASSERT_TRUE(tapText("school_done"));
    EXPECT_FALSE(model->schoolPickerOpen());
}

// The start tag of the button that holds `text` in the host's page.
std::string buttonHolding(ui::TestHost& host, const std::string& text) {
    const std::string html = host.html();
    const std::size_t at = html.find(">" + text + "<");
    if (at == std::string::npos)
        return {};
    const std::size_t open = html.rfind("<button", at);
    return open == std::string::npos ? std::string()
                                     : html.substr(open, html.find('>', open) - open);
}

TEST_F(SchoolPickerTest, TheTypeRowsAreOneRadioGroup) {
    const std::string html = host.html();
    const std::size_t named = html.find("aria-label=\"school_picker_title\"");
    ASSERT_NE(named, std::string::npos);
    const std::size_t open = html.rfind('<', named);
    EXPECT_NE(html.substr(open, html.find('>', named) - open).find("role=\"radiogroup\""),
              std::string::npos);
    model->selectSchoolType("it");
    host.update();
    EXPECT_NE(buttonHolding(host, "IT škola").find("role=\"radio\" aria-checked=\"true\""),
              std::string::npos);
    EXPECT_NE(
        buttonHolding(host, "Obchodní akademie").find("role=\"radio\" aria-checked=\"false\""),
        std::string::npos);
    // The subject chips below are toggles of their own, not choices of the group.
    EXPECT_EQ(buttonHolding(host, "Sítě").find("role=\"radio\""), std::string::npos);
}

// Both lines count open subjects only: those the school shows, of those the content has.
TEST_F(HomeViewFixture, TheShownCountsCountOpenSubjectsInThePickerAndTheSettingsCard) {
    struct Case {
        std::string type;
        SubjectKeys custom;
        const char* line;
    };
    const Case cases[] = {
        {"all", {}, "Zobrazeno 4 z 4 předmětů"},
        {"it", {}, "Zobrazeno 2 z 4 předmětů"}, // two open and Czech, which is not
        {"oa", {}, "Zobrazeno 1 z 4 předmětů"},
        {"custom", {"cz", "de"}, "Zobrazeno 0 z 4 předmětů"}, // a saved choice of closed ones
    };
    const std::vector<std::pair<const char*, std::function<ui::Node(AppModel&)>>> views{
        {"picker", [](AppModel& m) { return ui::Node(SchoolPickerModalView{&m}); }},
        {"settings card",
         [](AppModel& m) { return schoolCard(m, themePalette(ColorMode::light)); }},
    };
    for (const auto& [view, build] : views) {
        show(build);
        for (const Case& c : cases) {
            model->selectSchoolType(c.type);
            model->customSubjects.set(c.custom);
            host.update();
            EXPECT_TRUE(has(c.line)) << view << ", " << c.type;
        }
    }
}

// A fresh install's first screen: what the model settles at its start, the screen only reads.
// A write while the screen is built would move the saved state's revision, and every progress
// figure the screen kept would be counted again on the next update.
class FirstHomeScreenTest : public HomeViewFixture {};

TEST_F(FirstHomeScreenTest, BuildingItWritesNothing) {
    const std::uint64_t before = defaults->revision();
    show([](AppModel& m) { return ui::Node(PracticeHome{&m}); });
    ASSERT_TRUE(has("Sítě"));
    EXPECT_EQ(defaults->revision(), before);
}

} // namespace
} // namespace qb::test
