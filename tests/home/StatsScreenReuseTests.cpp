#include "account/AccountState.h"
#include "account/AccountSync.h"
#include "core/stores/LeaderboardEntry.h"
#include "core/stores/LeaderboardSort.h"
#include "core/stores/ProgressStore.h"
#include "home/HomeViewFixture.h"
#include "home/SchoolPickerModalView.h"
#include "home/StatsScreen.h"
#include "theme/Palette.h"
#include "ui/Navigation.h"
#include "ui/Window.h"
#include "ui/render/FrameDiff.h"
#include "ui/testing/TestHost.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace qb::test {
namespace {

using ui::TestHost;
using ui::Window;

// The statistics with the school picker open above them, as the progress tab shows them, on a
// window that keeps unchanged views and on one that builds every view whole, over one model.
class StatsUnderPicker : public AppModelFixture {
protected:
    TestHost keeping;
    TestHost building{Window::Options{.renderHtml = true, .reuseViews = false}};
    ObserverToken token;

    void SetUp() override {
        contentText = homeContent;
        defaults->setBool(ProgressStore::tutorialSeenKey, true);
        start();
        token = model->observers().subscribe([this] {
            keeping.window().setNeedsUpdate();
            building.window().setNeedsUpdate();
        });
        AppModel* m = model.get();
        for (TestHost* host : {&keeping, &building})
            host->show([m] {
                return ui::NavigationStack<int>(
                           ui::Binding<std::vector<int>>::constant({}), StatsScreen{m},
                           [](const int&) { return ui::Node(); },
                           [](const int&) { return std::string(); })
                    .sheet(ui::Binding<bool>::constant(true),
                           [m] { return ui::Node(SchoolPickerModalView{m}); });
            });
        updateBoth();
    }

    void updateBoth() {
        keeping.update();
        building.update();
    }

    // Taps the picker's choice named `name` on the window that keeps views: its action must
    // survive the choice being kept from an earlier frame.
    bool tapChoice(const std::string& name) { return keeping.sheet().find(ui::byText(name)).tap(); }
};

TEST_F(StatsUnderPicker, EveryChangeShowsAsAFreshBuildShowsIt) {
    struct Step {
        const char* name;
        std::function<bool()> act;
        // A text that the page shows after the step, so that the step is seen to have acted.
        std::string shown;
    };
    const std::vector<Step> steps{
        {"a streak day",
         [this] {
             model->recordStreakActivity();
             return true;
         },
         "Zobrazeno 4 z 4 předmětů"},
        // Nothing is written when the date moves on: the page is built again for another
        // reason, and the streak of yesterday's study is gone by then.
        {"two days passing",
         [this] {
             clock->advance(std::chrono::hours(48));
             model->searchQuery.set("later");
             return true;
         },
         "streak_start"},
        {"a subject taken out", [this] { return tapChoice("Sítě"); }, "Zobrazeno 3 z 4 předmětů"},
        {"the same subject put back", [this] { return tapChoice("Sítě"); },
         "Zobrazeno 4 z 4 předmětů"},
        {"a school type", [this] { return tapChoice("IT škola"); }, "Zobrazeno 2 z 4 předmětů"},
        {"a subject added to the type's", [this] { return tapChoice("Matematika"); },
         "Zobrazeno 3 z 4 předmětů"},
        {"an exercise done",
         [this] {
             model->progress().mark("mat.1");
             model->bumpTick();
             return true;
         },
         "1 / 1"},
        {"a sign-in that brings exercises done elsewhere",
         [this] {
             AccountState signedIn;
             signedIn.status = "ok";
             signedIn.isSignedIn = true;
             model->applyAccountResult(signedIn, AccountSync::CompletedKeys{"net.1", "net.2"});
             return true;
         },
         "2 / 2"},
        {"the last open subject but one taken out", [this] { return tapChoice("Hardware"); },
         "Zobrazeno 2 z 4 předmětů"},
        {"a language",
         [this] {
             model->lang.set(UiLang::en);
             return true;
         },
         "Showing 2 of 4 subjects"},
        {"a colour mode",
         [this] {
             model->mode.set(ColorMode::dark);
             for (TestHost* host : {&keeping, &building})
                 host->setEnvironment<PaletteKey>(themePalette(ColorMode::dark));
             return true;
         },
         "Showing 2 of 4 subjects"},
        {"a subject back in the new language", [this] { return tapChoice("Hardware"); },
         "Showing 3 of 4 subjects"},
        {"a leaderboard from the server",
         [this] {
             model->remoteLeaderboard.set(std::vector<LeaderboardEntry>{
                 {.id = "r1", .name = "Zora", .xp = 5000, .exercisesDone = 1},
                 {.id = "r2", .name = "Bára", .xp = 100, .exercisesDone = 900}});
             return true;
         },
         "Zora"},
        {"another order of the leaderboard",
         [this] {
             model->leaderboardSort.set(LeaderboardSort::exercises);
             return true;
         },
         "Bára"},
    };
    ASSERT_EQ(keeping.html(), building.html());
    for (const Step& step : steps) {
        const std::string before = keeping.html();
        ASSERT_TRUE(step.act()) << step.name;
        updateBoth();
        EXPECT_TRUE(keeping.html() != before) << step.name << " changed nothing";
        EXPECT_TRUE(keeping.contains(ui::byText(step.shown))) << step.name;
        EXPECT_TRUE(keeping.html() == building.html()) << "after " << step.name;
    }
}

// A subject taken out of the list or put back reaches the page as that row and its rule coming
// or going: the rows and rules around it keep their elements and are not moved.
TEST_F(StatsUnderPicker, ASubjectComingOrGoingMovesNoOtherRow) {
    std::vector<ui::PatchOp> ops;
    keeping.window().onUpdate(
        [&ops](const ui::WindowUpdate& u) { ops.insert(ops.end(), u.ops.begin(), u.ops.end()); });
    for (const char* step : {"out", "back"}) {
        ops.clear();
        ASSERT_TRUE(tapChoice("Hardware")) << step;
        updateBoth();
        ASSERT_EQ(keeping.html(), building.html()) << step;
        const auto count = [&ops](ui::PatchOp::Kind kind) {
            return std::count_if(ops.begin(), ops.end(),
                                 [kind](const ui::PatchOp& op) { return op.kind == kind; });
        };
        EXPECT_EQ(count(ui::PatchOp::Kind::moveChild), 0) << step;
        EXPECT_GT(count(ui::PatchOp::Kind::removeChild) + count(ui::PatchOp::Kind::insertChild), 0)
            << step;
    }
}

} // namespace
} // namespace qb::test
